#pragma once
// What a window test left open goes when its books go: every parentless top-level window.
// Deleting one window takes its own pop-ups with it, so each is looked at only while it lives.

namespace testsupport {

void deleteOpenWindows();

} // namespace testsupport
