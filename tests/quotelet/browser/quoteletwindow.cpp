#include "quotelet/browser/quoteletwindow.h"

namespace quotelettest {

namespace {

// The embedded browser runs in the tests without its sandbox and without a graphics card;
// these are read when the browser engine first starts, which is after this.
const bool browserTestEnvironment = [] {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-logging --log-level=3");
    return true;
}();

} // namespace

} // namespace quotelettest
