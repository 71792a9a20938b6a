/*
 * Checks that the title is the file name after the last slash or backslash, cut at its first dot
 * and lower-cased but for a capital first letter: "/opt/TYUPALKA.EXE" gives "Tyupalka".
 */
#include "platform/application.h"

#include <gtest/gtest.h>

namespace {

TEST(DefaultTitle, IsTheExecutablesNameCapitalisedWithoutFolderOrExtension) {
    const std::pair<const char *, const char *> cases[] = {
        {"/usr/games/tyupalka", "Tyupalka"},
        {"/opt/TYUPALKA.EXE", "Tyupalka"},
        {"./tyupalka.release.bin", "Tyupalka"},
        {"C:\\Игры\\tyupalka.exe", "Tyupalka"},
        {"tyupalka", "Tyupalka"},
    };
    for (const auto &[executable, title] : cases)
        EXPECT_EQ(DefaultTitle(executable), title) << executable;
}

} // namespace
