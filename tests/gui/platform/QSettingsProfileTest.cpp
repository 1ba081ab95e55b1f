#include "gui/platform/QSettingsProfile.h"

#include <gtest/gtest.h>

TEST(QSettingsProfile, UserSettingsLiveInTheVersionedFile) {
    // The README tells users this path; a renamed file would lose their settings on upgrade.
    const QSettingsProfile profile;
    EXPECT_TRUE(profile.FileName().endsWith(QStringLiteral("/Molvaria_V1.3.0/Molvaria_V1.3.0.conf")))
        << profile.FileName().toStdString();
}
