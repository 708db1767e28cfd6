/*
 * Imports the QML plugin and exits with the result of Startup::run().
 */
#include "app/Startup.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ZentriPlugin)

int main(int argc, char *argv[])
{
    return Startup::run(argc, argv);
}
