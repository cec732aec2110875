// The least a QtCore program does for one line: start, read it, answer it, end. scripts/bench-process
// measures it beside drmlik-chat, so the whole-process figures have their floor next to them.
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream in(stdin);
    QTextStream out(stdout);
    out << in.readLine() << Qt::endl;
    return 0;
}
