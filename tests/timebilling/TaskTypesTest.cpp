/*
 * Tests task types: the default a new row takes, how tax codes are cleaned, the order of save
 * checks, and deletion while tasks use a type. The TimeBillingBooks fixture already holds two task
 * types, 1 and 2, with 2 named Support and one of them named Design. It also holds GL account 8,
 * which typeNamed sets by default so rows pass the account checks.
 */
#include "TaskTypes.h"
#include "Company.h"
#include "TimeBillingBooks.h"

#include <gtest/gtest.h>

using timebilling::TaskTypeRow;
using timebilling::TaskTypeSave;

namespace {

TaskTypeRow typeNamed(const char* name, std::optional<int> account = 8)
{
    TaskTypeRow row;
    row.typeName = QString::fromLatin1(name);
    row.salesGLAccountID = account;
    return row;
}

TEST(TaskTypes, ANewTypeTakesTheCompanysDefaultSalesAccountWhenThereIsOne)
{
    company::Company withDefault;
    withDefault.dfltSalesGLAccountID = 8;
    EXPECT_EQ(timebilling::newTaskType(withDefault).salesGLAccountID, 8);
    // A company without a default, or no company at all, leaves the account empty.
    EXPECT_EQ(timebilling::newTaskType(company::Company{}).salesGLAccountID, std::nullopt);
    EXPECT_EQ(timebilling::newTaskType(std::nullopt).salesGLAccountID, std::nullopt);

    // Without a default the new type cannot be saved until an account is chosen.
    tbtest::TimeBillingBooks books;
    TaskTypeRow row = timebilling::newTaskType(company::Company{});
    row.typeName = QStringLiteral("Training");
    // The name is set, so the first check to fail is the account's.
    const TaskTypeSave refused = timebilling::saveTaskType(books.db(), row, {});
    ASSERT_TRUE(refused.problem);
    EXPECT_EQ(refused.problem->message,
              QStringLiteral("Field 'Sales GL Account' must have a value"));
}

TEST(TaskTypes, TaxCodesAreStoredAsUpperCaseLettersOnly)
{
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"pg", "PG"}, {"p-g", "PG"}, {"G1", "G"}, {"gg", "G"}, {"", ""}, {"é", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(timebilling::taskTypeTaxCodes(QString::fromUtf8(c.typed)),
                  QString::fromLatin1(c.stored));
    }

    tbtest::TimeBillingBooks books;
    TaskTypeRow row = typeNamed("Training");
    row.taxCodes = QStringLiteral("g p");
    row.rate = gltest::money(6550);
    const TaskTypeSave saved = timebilling::saveTaskType(books.db(), row, {});
    ASSERT_FALSE(saved.problem);
    // Types 1 and 2 already exist, so the new one is 3.
    EXPECT_EQ(saved.taskTypeID, 3);
    const TaskTypeRow stored = *timebilling::readTaskType(books.db(), 3);
    EXPECT_EQ(stored.taxCodes, QStringLiteral("GP"));
    EXPECT_EQ(stored.rate, gltest::money(6550));
}

TEST(TaskTypes, SaveChecksInOrder)
{
    const struct {
        const char* name;
        TaskTypeRow row;
        const char* message;
        const char* field;
    } cases[] = {
        {"no name", typeNamed(" "), "Field 'Type Name' must have a value", "TypeName"},
        {"no account", typeNamed("Training", std::nullopt),
         "Field 'Sales GL Account' must have a value", "SalesGLAccountID"},
        {"account gone", typeNamed("Training", 99), "GL Account no longer exists",
         "SalesGLAccountID"},
        {"name in use", typeNamed("Design"), "Task Type already exists", "TypeName"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tbtest::TimeBillingBooks books;
        const TaskTypeSave refused = timebilling::saveTaskType(books.db(), c.row, {});
        ASSERT_TRUE(refused.problem);
        EXPECT_EQ(refused.problem->message, QString::fromLatin1(c.message));
        EXPECT_EQ(refused.problem->field, QString::fromLatin1(c.field));
        // The table still holds only the fixture's two types.
        EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM TaskType")), 2);
    }
}

TEST(TaskTypes, ATypeInUseByAnyTaskCannotBeDeleted)
{
    tbtest::TimeBillingBooks books;
    books.addJob(1, 10001, QStringLiteral("Site"));
    // The fifth argument gives the task type 2, Support.
    books.addTask(1, 1, 1, QStringLiteral("Layout"), 2);
    const std::optional<core::Problem> refused =
        timebilling::deleteTaskType(books.db(), *timebilling::readTaskType(books.db(), 2));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message,
              QStringLiteral("Unable to delete 'Support'...\rTask(s) exist for this task type"));
    // Type 1 has no task, so its delete returns nothing and the row is gone.
    EXPECT_FALSE(
        timebilling::deleteTaskType(books.db(), *timebilling::readTaskType(books.db(), 1)));
    EXPECT_FALSE(timebilling::readTaskType(books.db(), 1));
}

} // namespace
