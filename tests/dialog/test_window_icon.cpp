#include <QTest>

#include "support/dialog_fixture.h"

namespace {

// The icon reaches the window only once the window has been painted; it must still arrive.
TEST_F(DialogTest, TheWindowGetsTheIconOnceShown) {
    ASSERT_FALSE(dlg->m_hIcon.availableSizes().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return dlg->Window()->windowIcon().cacheKey() == dlg->m_hIcon.cacheKey(); }, 2000));
}

}  // namespace
