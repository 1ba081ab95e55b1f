/*
 * Checks where the settings profile keeps its file and when its writes get there. The second test
 * runs three profiles in turn on one temporary ini file: the first stores starting values, the
 * second changes them and puts them back, the third leaves a real change. The file's modification
 * time tells whether the second rewrote it, and a separate QSettings reads what the third left.
 */
#include "gui/platform/QSettingsProfile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

TEST(QSettingsProfile, UserSettingsLiveInTheVersionedFile) {
    // The README tells users this path; a renamed file would lose their settings on upgrade.
    const QSettingsProfile profile;
    EXPECT_TRUE(profile.FileName().endsWith(QStringLiteral("/Molvaria_V1.3.0/Molvaria_V1.3.0.conf")))
        << profile.FileName().toStdString();
}

namespace {
// A new QFileInfo for each call, so that no time cached by an earlier one is returned.
QDateTime modifiedAt(const QString& file) {
    return QFileInfo(file).fileTime(QFileDevice::FileModificationTime);
}
} // namespace

TEST(QSettingsProfile, RetainedWritesReachTheFileOnlyWhereTheyChangeIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("profil.ini"));
    {
        QSettingsProfile profile(file);
        profile.WriteInt("util", "ininit", 0);
        profile.WriteString("util", "init", "Fin");
        profile.Sync();
    }
    // An hour back, so that a rewrite shows in the file's time however soon it comes.
    std::filesystem::last_write_time(file.toStdString(),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    const QDateTime before = modifiedAt(file);
    {
        QSettingsProfile profile(file);
        {
            // The inner block ends marks before Sync, so the time check below covers both the end
            // of the retention and the flush.
            const QSettingsProfile::RetainedWrites marks(profile);
            profile.WriteInt("util", "ininit", 1);
            profile.WriteString("util", "init", "Étape");
            // What was written is what is read, before it reaches the file.
            EXPECT_EQ(profile.GetInt("util", "ininit", -1), 1);
            EXPECT_EQ(profile.GetString("util", "init", ""), "Étape");
            // Seen from outside the profile, the file still holds the first block's 0.
            EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("util/ininit").toInt(), 0);
            profile.WriteInt("util", "ininit", 0);
            profile.WriteString("util", "init", "Fin");
        }
        profile.Sync();
    }
    EXPECT_EQ(modifiedAt(file), before) << "writes ending where they began rewrote the file";
    {
        QSettingsProfile profile(file);
        {
            const QSettingsProfile::RetainedWrites marks(profile);
            profile.WriteInt("util", "ininit", 1);
            profile.WriteString("util", "nouveau", "oui");
        }
        profile.Sync();
    }
    const QSettings reread(file, QSettings::IniFormat);
    EXPECT_EQ(reread.value("util/ininit").toInt(), 1);
    EXPECT_EQ(reread.value("util/nouveau").toString(), QStringLiteral("oui"));
    // The last block did not write this key, so it keeps the first block's value.
    EXPECT_EQ(reread.value("util/init").toString(), QStringLiteral("Fin"));
}
