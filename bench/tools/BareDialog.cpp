// The yardstick for the program's start-up: a bare Qt dialog with one Chinese label and one
// button, so that it loads the same fonts. With TARVIX_EXIT_WHEN_IDLE set it ends once its
// first frame is drawn, as the program does.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("请选择MCU类型！")));
    layout->addWidget(new QPushButton(QStringLiteral("确定")));
    dialog.show();
    if (qEnvironmentVariableIsSet("TARVIX_EXIT_WHEN_IDLE"))
        QTimer::singleShot(0, &dialog, [&dialog] {
            dialog.repaint();
            std::_Exit(0);
        });
    return app.exec();
}
