// The main of test_regras, the test program of the rules libraries: no
// widget and no GUI at all. The message service keeps the plain handlers of
// the rules: a message a test did not record goes to the log and a question
// takes its default answer, as in the other test programs.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
