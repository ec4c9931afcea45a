/*
 * Extends the engine evaluation fixture with helpers that write the data source's tables directly:
 * a controller catalog with its motor-controller pairs and candidate list, one sensor row's
 * encoder values, and system result rows. SetUp adds two Numbers members to the root, an
 * electrical reading whose values all start at zero and a rotary load, and keeps raw pointers to
 * them so tests can change their values later. Controllers empties both controller tables and the
 * candidate list before refilling them, so each call replaces what an earlier call wrote.
 * ResultRow leaves the appended row current, and DetailItems reads the controller column of the
 * system detail table back in table order.
 */
#pragma once
// The evaluation fixture with what the result detail and the data sheet add: a
// controller catalog written row by row, controller candidates, the electrical
// reading point, a rotary load, and result rows written as the engine writes them.
#include <gtest/gtest.h>

#include "catalog/AppDBDataSource.h"
#include "engine/TypResultCompare.h"
#include "engine/TypResultLoadCalc.h"
#include "engine/TypResultSelect.h"
#include "test_EvaluateSupport.h"

namespace kdv::test {

/// A controller row (the catalog stores the values as they are used).
struct ControlRow {
    // ItemNr has no default, so each row needs one; the four encoder fields are text, and only the
    // exact text "yes" counts as true.
    std::string ItemNr, Name = "Ctrl";
    double VCCMax = 50, VCCMin = 12, ICont = 5, IMax = 10, TMax = 0.5, VCCDrop = 0, VCCDropRatio = 1;
    bool TypeDC = true, TypeEC = false, SensorLess = true, SensorHall = false, SensorDCTacho = false,
         SensorEncoder = false;
    std::string NoLD = "yes", YesLD = "yes", Two = "yes", Three = "yes";
    bool RegPos = true, RegSpeed = true, RegTorque = false;
};

// Encoder text becomes a bool only on an exact "yes", so "no", "Yes" or an empty string all give
// false.
inline ControlRecord ToRecord(const ControlRow& r)
{
    ControlRecord c;
    c.ItemNr = r.ItemNr;
    c.VCCMax = r.VCCMax;
    c.VCCMin = r.VCCMin;
    c.ICont = r.ICont;
    c.IMax = r.IMax;
    c.TMax = r.TMax;
    c.VCCDrop = r.VCCDrop;
    c.VCCDropRatio = r.VCCDropRatio;
    c.TypeDC = r.TypeDC;
    c.TypeEC = r.TypeEC;
    c.SensorLess = r.SensorLess;
    c.SensorHall = r.SensorHall;
    c.SensorDCTacho = r.SensorDCTacho;
    c.SensorEncoder = r.SensorEncoder;
    c.EncoderNoLD = r.NoLD == "yes";
    c.EncoderYesLD = r.YesLD == "yes";
    c.Encoder2CH = r.Two == "yes";
    c.Encoder3CH = r.Three == "yes";
    c.RegPos = r.RegPos;
    c.RegSpeed = r.RegSpeed;
    c.RegTorque = r.RegTorque;
    return c;
}

class ResultFixture : public EngineFixture {
protected:
    // Both point at members owned by root, so they stay valid only while root keeps those members.
    Numbers* reading = nullptr;
    Numbers* loadRota = nullptr;

    void SetUp() override
    {
        // The base SetUp runs first so that root exists before the two members are added to it.
        EngineFixture::SetUp();
        auto r = std::make_unique<Numbers>("idElReading", std::initializer_list<std::pair<const char*, double>>{
                                                              {"Vccmax", 0}, {"Icccont", 0}, {"Iccmax", 0}, {"tccmax", 0}});
        reading = r.get();
        root.AddMember(std::move(r));
        auto l = std::make_unique<Numbers>("idLoadRota", std::initializer_list<std::pair<const char*, double>>{
                                                             {"wLmax", 100}, {"MLrms", 0.5}, {"MLmax", 1}, {"tLmax", 0.2}});
        loadRota = l.get();
        root.AddMember(std::move(l));
    }

    // A dynamic_cast to a reference throws std::bad_cast if the data source is of another type.
    TAppDBDataSource& Db() { return dynamic_cast<TAppDBDataSource&>(*DataSource()); }

    /// Replaces the controller table and the motor-controller combinations, and makes
    /// every controller a candidate unless listed in `notCandidates`.
    void Controllers(const std::vector<ControlRow>& rows, const std::vector<std::pair<std::string, std::string>>& combis,
                     const std::vector<std::string>& notCandidates = {})
    {
        TDataPacketTable& t = *Db().ControlTable();
        // The table is emptied first, so the rows passed in become the whole controller catalog.
        t.EmptyTable();
        for (const auto& r : rows) {
            t.Append();
            t.SetString("ItemNr", r.ItemNr);
            t.SetString("Name", r.Name);
            // AddData and Quadrants are columns ControlRow does not carry, so every row gets an
            // empty AddData and four quadrants.
            t.SetString("AddData", "");
            const std::pair<const char*, double> numbers[] = {
                {"VCCMax", r.VCCMax}, {"VCCMin", r.VCCMin}, {"ICont", r.ICont}, {"IMax", r.IMax},
                {"TMax", r.TMax}, {"VCCDrop", r.VCCDrop}, {"VCCDropRatio", r.VCCDropRatio}};
            for (const auto& [c, v] : numbers)
                t.SetFloat(c, v);
            const std::pair<const char*, bool> flags[] = {
                {"TypeDC", r.TypeDC}, {"TypeEC", r.TypeEC}, {"RegSpeed", r.RegSpeed}, {"RegTorque", r.RegTorque},
                {"RegPos", r.RegPos}, {"SensorLess", r.SensorLess}, {"SensorHall", r.SensorHall},
                {"SensorDCTacho", r.SensorDCTacho}, {"SensorEncoder", r.SensorEncoder}};
            for (const auto& [c, v] : flags)
                t.SetBoolean(c, v);
            t.SetInteger("Quadrants", 4);
            t.SetString("SensorEncoderNoLD", r.NoLD);
            t.SetString("SensorEncoderYesLD", r.YesLD);
            t.SetString("SensorEncoder2CH", r.Two);
            t.SetString("SensorEncoder3CH", r.Three);
            // Each appended row is committed by Post before the next Append starts.
            t.Post();
        }
        TDataPacketTable& c = *Db().MotorControlTable();
        c.EmptyTable();
        for (const auto& [motorItem, controlItem] : combis) {
            c.Append();
            c.SetString("MotorItemNr", motorItem);
            c.SetString("ControlsItemNr", controlItem);
            c.Post();
        }
        // Candidates are rebuilt in the order of rows and skip listed items; rows A, B, C with
        // notCandidates {"B"} leave A and C as candidates.
        DataSource()->ClearControlResult();
        for (const auto& r : rows)
            if (std::find(notCandidates.begin(), notCandidates.end(), r.ItemNr) == notCandidates.end())
                DataSource()->AppendControlResult(r.ItemNr, r.Name);
    }

    /// Sets one sensor row's encoder values.
    void EncoderValues(const std::string& item, int pulses, int channels, bool lineDrivers, double maxFreqKHz)
    {
        TDataPacketTable& t = *Db().SensorTable();
        // The scan edits the first row whose ItemNr matches and returns; if nothing matches, FAIL
        // marks the test failed and returns from this helper.
        for (t.First(); !t.Eof(); t.Next())
            if (t.AsString("ItemNr") == item) {
                t.Edit();
                t.SetInteger("ImpulsRot", pulses);
                t.SetInteger("Channels", channels);
                // The line-driver flag is stored as the integer 1 or 0.
                t.SetInteger("LineDrivers", lineDrivers ? 1 : 0);
                t.SetFloat("MaxFreq", maxFreqKHz);
                t.Post();
                return;
            }
        FAIL() << "no sensor " << item;
    }

    /// Appends a result row as the engine writes it and makes it the current row.
    void ResultRow(const std::string& motorItem, const std::string& gearItem, double Umax, double Imax,
                   double wmax = 100, double Mrms = 0.01, double usage = 0.5)
    {
        SystemResultInput in;
        in.MotorItemNr = motorItem;
        in.MotorName = "TX 20";
        in.GearItemNr = gearItem;
        // Every row gets the motor name "TX 20"; the gear name is empty exactly when no gear item
        // is given.
        in.GearName = gearItem.empty() ? "" : "Spur 20";
        in.Umax = Umax;
        in.Imax = Imax;
        in.wmax = wmax;
        in.Mrms = Mrms;
        in.Usage = usage;
        // ASSERT_TRUE only leaves this helper on failure, so the caller keeps running, but Last is
        // then not called.
        ASSERT_TRUE(DataSource()->AppendSystemResult(in));
        // Last makes the appended row the current one, which relies on the new row being stored at
        // the end of the table.
        DataSource()->SystemResultTable()->Last();
    }

    /// The controller item numbers of the system detail table, in table order.
    std::vector<std::string> DetailItems()
    {
        std::vector<std::string> items;
        TDataPacketTable& t = *DataSource()->SystemDetailTable();
        for (t.First(); !t.Eof(); t.Next())
            items.push_back(t.AsString("ControlItemNr"));
        return items;
    }
};

}  // namespace kdv::test
