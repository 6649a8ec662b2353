// The words of users, login and access rights, written out as a user reads them and as the system
// words them. The rules' own tests show which input gives which text; here a wrong word fails.

#include "SecurityMessages.h"

#include "MessageTexts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(SecurityMessageTexts, EveryTextReadsAsWritten)
{
    namespace m = security::messages;
    const testsupport::WrittenText cases[] = {
        {"CaptionSuffix", m::CaptionSuffix, " Security"},
        {"InvalidLogin", m::InvalidLogin, "Invalid User Name or Password."},
        {"UserNameRequired", m::UserNameRequired, "Field 'User Name' must have a value"},
        {"UserExists", m::UserExists, "User already exists"},
        {"NewUserCaption", m::NewUserCaption, "New User"},
        {"accessRefused", m::accessRefused(u"anna"_s, u"Vendors"_s),
         "anna is not allowed access to Vendors."},
        {"deleteUserQuestion", m::deleteUserQuestion(u"anna"_s), "Delete 'anna'?"},
    };
    testsupport::expectEachReadsAsWritten(cases);
}

} // namespace
