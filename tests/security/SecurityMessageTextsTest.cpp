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
        {"NobodyElseManagesUsers", m::NobodyElseManagesUsers,
         "No other user has the Security right: nobody could then manage the users"},
        {"unableToDeleteUser", m::unableToDeleteUser(u"anna"_s, u"why"_s),
         "Unable to delete 'anna'...\rwhy"},
        {"unableToTakeSecurity", m::unableToTakeSecurity(u"anna"_s),
         "Unable to take Security from 'anna'...\rNo other user has the Security right: nobody "
         "could then manage the users"},
    };
    testsupport::expectEachReadsAsWritten(cases);
}

} // namespace
