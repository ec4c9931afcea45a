// The help pages delivered in data/help: every page the program can ask for must exist in every
// display language, be well-formed XML (the viewer gets no DTD, so only the predefined entities
// may appear), and refer only to files that exist - the shared stylesheet, pictures the viewer
// can draw and other pages of the same language.
//
// Page names: the main window's start page is "TMainView" + mode + "_" + language, its help
// button shows "TMainViewResult_" + language while results are shown and "TUpdateView1_" +
// language otherwise; the diagram's menu and the data sheet ask for "TFrmDataSheet_" +
// language; the dialogs with a help button (drive and the two load dialogs) ask for their
// class name + "_" + language. Every name ends in ".xml".
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kHelpDir = fs::path(KDV_SOURCE_DIR) / "data" / "help";

struct Language {
    const char* code;    // the program's language code
    const char* xmlLang; // what the page declares in xml:lang
};

constexpr Language kLanguages[] = {
    {"DT", "de"}, {"ENG", "en"}, {"FRA", "fr"}, {"ESP", "es"}, {"ITA", "it"},
};

// Every window or state that asks for a page; the language code is appended.
constexpr const char* kPageStems[] = {
    "TMainView1",        // start page, selection
    "TMainView2",        // start page, load calculator
    "TMainView3",        // start page, comparison
    "TMainViewResult",   // help button while results are shown
    "TUpdateView1",      // help button while no results are shown
    "TFrmDataSheet",     // data sheet help button and the diagram's pop-up menu
    "TDlgDriveInput",    // drive dialog help button
    "TDlgLoadRotaInput", // rotary load dialog help button
    "TDlgLoadTransInput" // linear load dialog help button
};

struct Page {
    std::string name;
    Language language;
};

// Failure messages name the page instead of dumping its bytes.
void PrintTo(const Page& page, std::ostream* out)
{
    *out << page.name;
}

std::vector<Page> AllPages()
{
    std::vector<Page> pages;
    for (const char* stem : kPageStems)
        for (const Language& language : kLanguages)
            pages.push_back({std::string(stem) + "_" + language.code + ".xml", language});
    return pages;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Entity references other than the five predefined ones and character references are not
// well-formed without a DTD; pugixml would silently keep them as text.
std::vector<std::string> UndeclaredEntities(const std::string& text)
{
    std::vector<std::string> found;
    for (std::size_t at = text.find('&'); at != std::string::npos; at = text.find('&', at + 1)) {
        const std::size_t end = text.find(';', at);
        const std::string ref = end == std::string::npos ? text.substr(at, 12) : text.substr(at + 1, end - at - 1);
        const bool predefined = ref == "amp" || ref == "lt" || ref == "gt" || ref == "quot" || ref == "apos";
        bool numeric = ref.size() > 1 && ref[0] == '#';
        for (std::size_t i = 1; numeric && i < ref.size(); ++i) {
            const char c = ref[i];
            numeric = (c >= '0' && c <= '9') || (i == 1 && c == 'x') || (ref[1] == 'x' && std::isxdigit(static_cast<unsigned char>(c)));
        }
        if (end == std::string::npos || !(predefined || numeric))
            found.push_back(ref);
    }
    return found;
}

// A reference to another file, or empty for links that leave the help folder or stay in the page.
std::string LocalTarget(const std::string& reference)
{
    if (reference.empty() || reference[0] == '#' || reference.find(':') != std::string::npos)
        return {};
    return reference.substr(0, reference.find('#'));
}

class HelpPage : public ::testing::TestWithParam<Page> {};

TEST_P(HelpPage, ExistsAndIsWellFormedXhtmlInItsLanguage)
{
    const Page& page = GetParam();
    const fs::path path = kHelpDir / page.name;
    ASSERT_TRUE(fs::is_regular_file(path)) << "missing help page " << path;

    const std::string text = ReadFile(path);
    EXPECT_TRUE(UndeclaredEntities(text).empty()) << page.name << ": entity '" << UndeclaredEntities(text).front()
                                                  << "' is not defined in XML";

    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    ASSERT_TRUE(parsed) << page.name << ": " << parsed.description() << " at byte " << parsed.offset;

    const pugi::xml_node html = doc.child("html");
    ASSERT_TRUE(html) << page.name << ": root element is not <html>";
    EXPECT_STREQ(html.attribute("xml:lang").value(), page.language.xmlLang) << page.name << ": page in the wrong language";
    EXPECT_FALSE(std::string(html.child("head").child_value("title")).empty()) << page.name << ": no title";
    EXPECT_TRUE(html.child("body").child("h1")) << page.name << ": no heading";

    bool usesStylesheet = false;
    for (const pugi::xpath_node link : doc.select_nodes("//link[@rel='stylesheet']"))
        usesStylesheet = usesStylesheet || std::string(link.node().attribute("href").value()) == "help.css";
    EXPECT_TRUE(usesStylesheet) << page.name << ": does not use the shared stylesheet help.css";
}

TEST_P(HelpPage, RefersOnlyToExistingFilesOfItsOwnLanguage)
{
    const Page& page = GetParam();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kHelpDir / page.name).c_str()));

    const std::string ownSuffix = std::string("_") + page.language.code + ".xml";
    for (const pugi::xpath_node ref : doc.select_nodes("//*[@href or @src]")) {
        const pugi::xml_node node = ref.node();
        const std::string raw = node.attribute("href") ? node.attribute("href").value() : node.attribute("src").value();
        const std::string target = LocalTarget(raw);
        if (target.empty())
            continue;
        EXPECT_TRUE(fs::is_regular_file(kHelpDir / target)) << page.name << " refers to missing file " << raw;
        if (EndsWith(target, ".xml")) {
            EXPECT_TRUE(EndsWith(target, ownSuffix)) << page.name << " links to a page of another language: " << raw;
        }
        if (std::string(node.name()) == "img") {
            // The viewer draws SVG only with an optional image plugin; pages use bitmaps.
            EXPECT_TRUE(EndsWith(target, ".png") || EndsWith(target, ".jpg") || EndsWith(target, ".gif"))
                << page.name << ": picture in a format the viewer may not draw: " << raw;
        }
        EXPECT_FALSE(StartsWith(target, "/")) << page.name << ": absolute path " << raw;
    }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, HelpPage, ::testing::ValuesIn(AllPages()),
                         [](const ::testing::TestParamInfo<Page>& info) {
                             return info.param.name.substr(0, info.param.name.size() - 4);
                         });

TEST(HelpPages, SharedStylesheetExists)
{
    EXPECT_TRUE(fs::is_regular_file(kHelpDir / "help.css"));
}

TEST(HelpPages, EntityCheckCatchesHtmlOnlyNames)
{
    struct Case {
        const char* text;
        bool wellFormed;
    };
    const Case cases[] = {
        {"a &amp; b &lt;c&gt; &quot;d&quot; &apos;", true},
        {"space&#160;here &#xA0;", true},
        {"non&nbsp;breaking", false},
        {"&copy; 2007", false},
        {"dangling & ampersand", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UndeclaredEntities(c.text).empty(), c.wellFormed) << c.text;
}

} // namespace
