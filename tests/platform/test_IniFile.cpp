/*
 * Checks the INI file reader and writer. Section and key names match regardless of case. Rewriting
 * keeps comments and other sections, and keys go into existing or new sections. A missing file
 * reads as empty, a save to a folder that does not exist returns false instead of throwing, and a
 * value containing line breaks cannot create a key.
 */
#include <gtest/gtest.h>

#include "platform/IniFile.h"
#include "support/TempDir.h"

namespace kdv {
namespace {

TEST(IniFile, NamesAreCaseInsensitiveAndOtherContentSurvivesWriting)
{
    test::TempDir dir;
    const std::string path = dir.Write("KDV.INI",
                                       "; settings\r\n[Database]\r\nlanguage=DT\r\n\r\n[Other]\r\nkeep=me\r\n"
                                       "[DIR]\r\nStartDB=/opt/db\r\n");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("database", "LANGUAGE", "ENG"), "DT");
    EXPECT_EQ(ini.ReadString("Dir", "startdb", "-"), "/opt/db");
    EXPECT_EQ(ini.ReadString("Dir", "jpeg", "-"), "-");

    // One write replaces an existing key, one adds a key to an existing section, and one creates a
    // new section; a second TIniFile on the same path must read all three back.
    ini.WriteString("Database", "Language", "FRA");
    ini.WriteString("Dir", "jpeg", "/pics");
    ini.WriteString("System", "Update", "1");
    ASSERT_TRUE(ini.Save());

    const std::string written = test::ReadFileBytes(path);
    EXPECT_NE(written.find("; settings"), std::string::npos);
    EXPECT_NE(written.find("keep=me"), std::string::npos);
    TIniFile again(path);
    EXPECT_EQ(again.ReadString("Database", "Language", ""), "FRA");
    EXPECT_EQ(again.ReadString("Dir", "StartDB", ""), "/opt/db");
    EXPECT_EQ(again.ReadString("Dir", "jpeg", ""), "/pics");
    EXPECT_EQ(again.ReadString("System", "Update", ""), "1");
    EXPECT_EQ(again.ReadString("Other", "keep", ""), "me");
}

TEST(IniFile, MissingFileReadsEmptyAndUnwritablePlaceFailsQuietly)
{
    test::TempDir dir;
    TIniFile missing(dir.File("nothing.ini"));
    EXPECT_FALSE(missing.Value("Database", "Language").has_value());

    TIniFile nowhere(dir.File("no/such/folder/KDV.INI"));
    nowhere.WriteString("Database", "Language", "ENG");
    EXPECT_FALSE(nowhere.Save());
}

TEST(IniFile, ValueWithLineBreakCannotInjectAKey)
{
    test::TempDir dir;
    TIniFile ini(dir.File("KDV.INI"));
    // The CRLF and section text inside the value must not come back as a StartDB key when the file
    // is read again.
    ini.WriteString("Dir", "jpeg", "/a\r\n[Dir]\r\nStartDB=/evil");
    ASSERT_TRUE(ini.Save());
    TIniFile again(dir.File("KDV.INI"));
    EXPECT_FALSE(again.Value("Dir", "StartDB").has_value());
}

}  // namespace
}  // namespace kdv
