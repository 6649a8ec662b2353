#pragma once

// A table of the texts a subsystem shows, each written out as the user reads it. The table names
// each text so a failure says which one reads wrong.

#include <QString>

#include <gtest/gtest.h>

#include <span>

namespace testsupport {

struct WrittenText {
    const char* name;
    QString actual;
    const char* text;
};

inline void expectEachReadsAsWritten(std::span<const WrittenText> cases)
{
    for (const WrittenText& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, QString::fromUtf8(c.text));
    }
}

} // namespace testsupport
