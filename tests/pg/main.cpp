// Runs the PostgreSQL tests, or reports them skipped (exit code 77) with the reason when the
// server fixture found no PostgreSQL to start outside CI.

#include "PgTestServer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!GTEST_FLAG_GET(list_tests)) {
        try {
            const QString reason = pgtest::skipReason();
            if (!reason.isEmpty()) {
                std::printf("Skipped: %s\n", reason.toLocal8Bit().constData());
                return 77;
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    return RUN_ALL_TESTS();
}
