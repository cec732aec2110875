#include <QCoreApplication>

#include <gtest/gtest.h>

// One QCoreApplication for the whole run, as Qt's file and text classes expect.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
