/*
 * Serves the attribute and unit lookups from two vectors through cursor-style calls.
 * LocateAttribute or NextAttribute sets one index, and ReadAttribute and ReadAttributeDefault read
 * the row under it. FirstUnit, NextUnit and ReadUnit do the same with a second index over the
 * units. The constructor sorts the rows by key in descending order, so a walk with NextAttribute
 * goes from higher keys to lower ones. ModelTest points the global source at its own member before
 * it builds the language and unit lists. Its TearDown clears those lists and unsets the source
 * again.
 */
#pragma once
// A small in-memory attribute and unit table for the value-model tests, and a
// fixture that installs it with the five languages, English current and "." as
// the user's decimal separator.
#include "app/AppInit.h"
#include "model/Archive.h"
#include "model/AttributeSource.h"
#include "model/TypAbstractComp.h"
#include "platform/DecimalSeparator.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kdv::test {

// One table row. sig holds the significant digits as text, with empty meaning none, and initVal
// holds the default value as text.
struct FakeAttribute {
    std::string key;
    std::array<std::string, 5> captions; // DT, ENG, FRA, ESP, ITA
    std::string si;
    std::string initUnit;
    std::string sig;
    std::string initVal;
};

// factor converts to the SI unit si, for example 0.001 from mm to m and 1000 from g/cm³ to kg/m³.
struct FakeUnit {
    std::string id;
    std::string si;
    std::string caption8;
    double factor;
};

class FakeAttributeSource : public TAttributeSource {
public:
    std::vector<FakeAttribute> attributes; // kept in descending key order
    std::vector<FakeUnit> units; // file order

    FakeAttributeSource()
    {
        attributes = {
            { "sLen", { "Länge", "Length", "Longueur", "Longitud", "Lunghezza" }, "m", "mm", "3", "10" },
            { "sZero", { "L0", "L0", "L0", "L0", "L0" }, "m", "mm", "0", "" },
            { "sOne", { "L1", "L1", "L1", "L1", "L1" }, "m", "mm", "1", "" },
            { "xGen", { "G", "General", "G", "G", "G" }, "", "", "", "1.5" },
            { "xThree", { "D", "Three", "D", "D", "D" }, "", "", "3", "abc" },
            { "tTime", { "Zeit", "Time", "Temps", "Tiempo", "Tempo" }, "s", "s", "", "" },
            { "txtName", { "Name", "Name", "Nom", "Nombre", "Nome" }, "", "", "", "" },
            { "cbxFlag", { "F", "Flag", "F", "F", "F" }, "", "", "", "TRUE" },
            { "cbxOff", { "O", "Off", "O", "O", "O" }, "", "", "", "FALSE" },
            { "arrDt", { "dt", "dt", "dt", "dt", "dt" }, "s", "s", "", "" },
            { "idTest", { "Testteil", "Test part", "Pièce", "Pieza", "Pezzo" }, "", "", "", "" },
            { "idOther", { "A", "Other", "A", "A", "A" }, "", "", "", "" },
            { "idAbstractComponent", { "K", "Main", "K", "K", "K" }, "", "", "", "" },
            { "idElecContainer", { "E", "Elec", "E", "E", "E" }, "", "", "", "" },
            { "idMechContainer", { "M", "Mech", "M", "M", "M" }, "", "", "", "" },
            { "idMiscContainer", { "V", "Misc", "V", "V", "V" }, "", "", "", "" },
            { "idBasis", { "B", "Basis", "B", "B", "B" }, "", "", "", "" },
            { "cmdOK", { "OK", "OK", "OK", "OK", "OK" }, "", "", "", "" },
            { "cmdCancel", { "Abbrechen", "Cancel", "Annuler", "Cancelar", "Annulla" }, "", "", "", "" },
            { "cmdHelp", { "Hilfe", "Help", "Aide", "Ayuda", "Aiuto" }, "", "", "", "" },
            { "cmdDetail", { "Detail", "Detail", "Détail", "Detalle", "Dettaglio" }, "", "", "", "" },
            { "cmdNormal", { "Normal", "Normal", "Normal", "Normal", "Normale" }, "", "", "", "" },
            { "DT", { "Deutsch", "German", "Allemand", "Alemán", "Tedesco" }, "", "", "", "" },
            { "ENG", { "Englisch", "English", "Anglais", "Inglés", "Inglese" }, "", "", "", "" },
            { "FRA", { "Französisch", "French", "Français", "Francés", "Francese" }, "", "", "", "" },
            { "ESP", { "Spanisch", "Spanish", "Espagnol", "Español", "Spagnolo" }, "", "", "", "" },
            { "ITA", { "Italienisch", "Italian", "Italien", "Italiano", "Italiano" }, "", "", "", "" },
            { "rhoZrO", { "Zirkonoxid", "Zirconia", "Zircone", "Circona", "Zirconia" }, "kgm3", "kgm3", "",
                "6050" },
            { "rhoSt", { "Stahl", "Steel", "Acier", "Acero", "Acciaio" }, "kgm3", "kgm3", "", "7850" },
            { "rhoSn", { "Zinn", "Tin", "Étain", "Estaño", "Stagno" }, "kgm3", "gcm3", "", "7.3" },
            { "rhoCu", { "Kupfer", "Copper", "cuivre", "Cobre", "Rame" }, "kgm3", "kgm3", "", "8960" },
            { "rhoAl", { "Aluminium", "Aluminium", "Aluminium", "Aluminio", "Alluminio" }, "kgm3", "kgm3", "",
                "2700" },
            { "psU", { "U", "Voltage", "U", "U", "U" }, "V", "V", "", "24" },
            // Above "rhoZrO" in descending order, so the density walk never sees it.
            { "rhoa", { "x", "x", "x", "x", "x" }, "kgm3", "kgm3", "", "1" },
        };
        // Descending byte order, in which lowercase 'a' (97) sorts above 'Z' (90); that is what
        // puts "rhoa" ahead of "rhoZrO".
        std::sort(attributes.begin(), attributes.end(),
            [](const FakeAttribute& a, const FakeAttribute& b) { return a.key > b.key; });
        // Units keep file order, and FirstUnit and NextUnit walk them as listed.
        units = {
            { "m", "m", "m", 1.0 },
            { "mm", "m", "mm", 0.001 },
            { "km", "m", "km", 1000.0 },
            { "s", "s", "s", 1.0 },
            { "ms", "s", "ms", 0.001 },
            { "kgm3", "kgm3", "kg/m³", 1.0 },
            { "gcm3", "kgm3", "g/cm³", 1000.0 },
            { "V", "V", "V", 1.0 },
        };
    }

    // Linear search for the exact key; on a miss the cursor stays where it was.
    bool LocateAttribute(const std::string& key) override
    {
        for (size_t i = 0; i < attributes.size(); ++i)
            if (attributes[i].key == key) {
                current = i;
                return true;
            }
        return false;
    }
    bool ReadAttribute(std::vector<std::string>& captions, int& tag, int& digits, std::string& initialUnit,
        std::string& siUnit) override
    {
        if (current >= attributes.size())
            return false;
        const FakeAttribute& row = attributes[current];
        // Captions are appended, not replaced: one per LanguageList entry whose code is among the
        // five, in LanguageList order.
        for (const std::string& code : LanguageList) {
            const char* codes[] = { "DT", "ENG", "FRA", "ESP", "ITA" };
            for (size_t k = 0; k < 5; ++k)
                if (code == codes[k])
                    captions.push_back(row.captions[k]);
        }
        tag = 0;
        // A sig of "3" gives 3 digits; an empty sig gives -1.
        digits = row.sig.empty() ? -1 : std::stoi(row.sig);
        initialUnit = row.initUnit;
        siUnit = row.si;
        return true;
    }
    bool NextAttribute(std::string& key) override
    {
        // At the last row it returns false and leaves the cursor there.
        if (current + 1 >= attributes.size())
            return false;
        key = attributes[++current].key;
        return true;
    }
    bool ReadAttributeDefault(std::string& text) override
    {
        if (current >= attributes.size())
            return false;
        // Returns the row's default text as stored, such as "10" for sLen or "" for sZero, with no
        // conversion.
        text = attributes[current].initVal;
        return true;
    }
    bool FirstUnit(std::string& key) override
    {
        // Resets the unit cursor even when the list is empty.
        unit = 0;
        if (units.empty())
            return false;
        key = units[0].id;
        return true;
    }
    bool NextUnit(std::string& key) override
    {
        if (unit + 1 >= units.size())
            return false;
        key = units[++unit].id;
        return true;
    }
    bool ReadUnit(std::string& unitKey, std::string& siUnit, std::string& longCaption,
        std::string& shortCaption, double& factor) override
    {
        if (unit >= units.size())
            return false;
        unitKey = units[unit].id;
        siUnit = units[unit].si;
        // The long caption is the short one with " (long)" appended, for example "mm (long)".
        longCaption = units[unit].caption8 + " (long)";
        shortCaption = units[unit].caption8;
        factor = units[unit].factor;
        return true;
    }

private:
    // Both cursors start at 0, so a read before any Locate or FirstUnit gets the first row.
    size_t current = 0;
    size_t unit = 0;
};

/// Installs the fake table, the five languages (English current), the unit list,
/// "." as separator and the current file version; undoes it afterwards.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The source is set before the language and unit lists are built.
        SetAttributeSource(&source);
        BuildLanguageList();
        SetCurrentLanguage("ENG");
        SetUserDecimalSeparator('.');
        BuildUnitList();
        FileVersion = kCurrentFileVersion;
    }
    void TearDown() override
    {
        // Separator, language and version go back to their SetUp values, even if a test changed
        // them.
        SetUserDecimalSeparator('.');
        SetCurrentLanguage("ENG");
        FileVersion = kCurrentFileVersion;
        DensityList.clear();
        UnitList.clear();
        // The source is this fixture's own member and is destroyed with it, so the global pointer
        // to it is cleared last.
        SetAttributeSource(nullptr);
    }

    FakeAttributeSource source;
};

} // namespace kdv::test
