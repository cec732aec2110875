// The benchmark program: Qt's file and text classes want an application object.
#include "core/LocalTime.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    Core::pinLocalTimeZone(); // as the programs run
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
