#include <QApplication>
#include <QDialog>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QDialog dlg;
    dlg.setWindowTitle(QStringLiteral("TarvixPro"));
    dlg.resize(800, 600);
    dlg.exec();
    return 0;
}
