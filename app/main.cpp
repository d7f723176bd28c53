#include "app/CpellucorApp.h"
#include "res/Resources.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    tarvix::InitResources();
    tarvix::CpellucorApp theApp;
    return theApp.InitInstance();
}
