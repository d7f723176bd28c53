// The yardstick for the program's start-up: a bare Qt dialog with one Chinese label and one
// button, so that it loads the same fonts. With TARVIX_EXIT_WHEN_IDLE set it ends once its
// first frame is drawn, as the program does: queued behind the window system's first exposure
// of the window, whose handling paints it.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include <cstdlib>

namespace {

class ExitAfterFirstFrame : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            QMetaObject::invokeMethod(this, [] { std::_Exit(0); }, Qt::QueuedConnection);
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("请选择MCU类型！")));
    layout->addWidget(new QPushButton(QStringLiteral("确定")));
    if (qEnvironmentVariableIsSet("TARVIX_EXIT_WHEN_IDLE")) {
        dialog.winId(); // the window exists before it is shown, so its first exposure is seen
        dialog.windowHandle()->installEventFilter(new ExitAfterFirstFrame);
    }
    dialog.show();
    return app.exec();
}
