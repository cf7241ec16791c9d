/*
 * Turns a fixed table of J1939 messages that carry a counter and a checksum into display groups,
 * one per message with two checkable items. Build takes a sorted copy of the table, formats each
 * header and lets item fill in the captions and the check marks from the given values.
 * SelectionText goes the other way, from a selection to the text form of TJ1939AutoValues.
 */
#include "veltrix/app/J1939AutoValueList.h"

#include <algorithm>

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QList<TJ1939AutoValueInfo> &J1939AutoValueList::Table()
{
    // Each row holds the PGN, acronym and long name, then SPN and name of the counter, then SPN
    // and name of the checksum; swapping the two pairs would exchange their roles. Rows stand in
    // ascending PGN order, which is the order shown for an unknown sort type. SPNs are not unique:
    // SAS and CN both use 3689 and 3690.
    static const QList<TJ1939AutoValueInfo> table = {
        {0, "TSC1", "Torque/Speed Control 1", 4206, "MessageCounter", 4207, "MessageChecksum"},
        {1024, "XBR", "External Brake Request", 3189, "XBRMessageCounter", 3188, "XBRMessageChecksum"},
        {2816, "AEBS2", "Advanced Emergency Braking System 2", 5682, "AEBS2MessageCounter", 5683, "AEBS2MessageChecksum"},
        {7168, "TC3", "Transmission Control 3", 7041, "MessageCounter", 7042, "MessageChecksum"},
        {9728, "MG1IC", "Motor/Generator 1 Inverter Control", 10158, "MotorGenerator1InverterCtrlCntr", 10157, "MotorGenerator1InverterCtrlCRC"},
        {9984, "MG2IC", "Motor/Generator 2 Inverter Control", 10224, "MotorGenerator2InverterCtrlCntr", 10223, "MotorGenerator2InverterCtrlCRC"},
        {23296, "MG2IRP", "Motor/Generator 2 Inverter Limits Request Power", 10243, "MtrGen2InvertLmtsRequestPwrCntr", 10242, "MtrGen2InvertLmtsRequestPowerCRC"},
        {23552, "MG2ILRM", "Motor/Generator 2 Inverter Limits Request Mechanical", 10255, "MtrGen2InvLmtsRqMechanicalCntr", 10254, "MtrGen2InvertLmtsRqMechanicalCRC"},
        {23808, "MG2ILRDC", "Motor/Generator 2 Inverter Limits Request DC Side", 10271, "MtrGen2InvertLmtsRqDCSideCntr", 10270, "MtrGen2InvertLmtsRqDCSideCRC"},
        {24064, "MG1ILRDC", "Motor/Generator 1 Inverter Limits Request DC Side", 10205, "MtrGen1InvertLmtsRqDCSideCntr", 10204, "MtrGen1InvertLmtsRqDCSideCRC"},
        {24320, "MG1ILRM", "Motor/Generator 1 Inverter Limits Request Mechanical", 10189, "MtrGen1InvLmtsRqMechanicalCntr", 10188, "MtrGen1InvertLmtsRqMechanicalCRC"},
        {24576, "MG1IRP", "Motor/Generator 1 Inverter Limits Request Power", 10177, "MtrGen1InvertLmtsRequestPwrCntr", 10176, "MtrGen1InvertLmtsRequestPowerCRC"},
        {61469, "SAS", "Steering Angle Sensor Information", 3689, "MessageCounter", 3690, "MessageChecksum"},
        {61483, "CN", "Crash Notification", 3689, "MessageCounter", 3690, "Message Checksum"},
        {61677, "ENGSC", "Engine Start Control", 7750, "EngineStartControlMessageCounter", 7751, "EngineStartControlChecksum"},
        {61685, "ENGSA", "Engine Start Arbitrator", 7757, "EngineStartArbitratorMessageCntr", 7758, "EngineStartArbitratorChecksum"},
        {61825, "MG1IMF1", "Motor/Generator 1 Inverter Mode Feedback 1", 10165, "MotorGen1InverterModeFdbck1Cntr", 10164, "MotorGen1InverterModeFdbck1CRC"},
        {61826, "MG1ILAP", "Motor/Generator 1 Inverter Limits Active Power", 10183, "MotorGen1InvertLmtsActvPowerCntr", 10182, "MotorGen1InvertLmtsActvPowerCRC"},
        {61827, "MG1ILAM", "Motor/Generator 1 Inverter Limits Active Mechanical", 10195, "MtrGen1InvertLmtsActvMechnclCntr", 10194, "MtrGen1InvertLmtsActvMechnclCRC"},
        {61828, "MG1ILADC", "Motor/Generator 1 Inverter Limits Active DC Side", 10211, "MtrGen1InvertLmtsActvDCSideCntr", 10210, "MotorGen1InvertLmtsActvDCSideCRC"},
        {61830, "MG2IMF1", "Motor/Generator 2 Inverter Mode Feedback 1", 10231, "MotorGen2InverterModeFdbck1Cntr", 10230, "MotorGen2InverterModeFdbck1CRC"},
        {61831, "MG2ILAP", "Motor/Generator 2 Inverter Limits Active Power", 10249, "MotorGen2InvertLmtsActvPowerCntr", 10248, "MotorGen2InvertLmtsActvPowerCRC"},
        {61832, "MG2ILAM", "Motor/Generator 2 Inverter Limits Active Mechanical", 10261, "MtrGen2InvertLmtsActvMechnclCntr", 10260, "MtrGen2InvertLmtsActvMechnclCRC"},
        {61833, "MG2ILADC", "Motor/Generator 2 Inverter Limits Active DC Side", 10277, "MtrGen2InvertLmtsActvDCSideCntr", 10276, "MotorGen2InvertLmtsActvDCSideCRC"},
        {64364, "MG2IR1", "Motor/Generator 2 Inverter Reference 1", 10235, "MotorGen2InverterReference1Cntr", 10234, "MotorGen2InverterReference1CRC"},
        {64365, "MG2IS1", "Motor/Generator 2 Inverter Status 1", 10240, "MotorGen2InverterStatus1Cntr", 10239, "MotorGen2InverterStatus1CRC"},
        {64366, "MG2IR2", "Motor/Generator 2 Inverter Reference 2", 10267, "MotorGen2InverterReference2Cntr", 10266, "MotorGen2InverterReference2CRC"},
        {64371, "MG1IR2", "Motor/Generator 1 Inverter Reference 2", 10201, "MotorGen1InverterReference2Cntr", 10200, "MotorGen1InverterReference2CRC"},
        {64372, "MG1IS1", "Motor/Generator 1 Inverter Status 1", 10174, "MotorGen1InverterStatus1Cntr", 10173, "MotorGen1InverterStatus1CRC"},
        {64373, "MG1IR1", "Motor/Generator 1 Inverter Reference 1", 10169, "MotorGen1InverterReference1Cntr", 10168, "MotorGen1InverterReference1CRC"},
        {64899, "TCI", "Transfer Case Information", 9171, "TransferCaseMessageCounter", 9172, "TransferCaseMessageChecksum"},
    };
    return table;
}

namespace {

QList<TJ1939AutoValueInfo> sorted(int sortType)
{
    // A copy, so that sorting leaves the shared table alone: QList detaches when the non-const
    // begin() is called.
    QList<TJ1939AutoValueInfo> rows = J1939AutoValueList::Table();
    // Compares without regard to case and by character code, not by the rules of the user's
    // language.
    auto text = [](const char *a, const char *b) { return QLatin1String(a).compare(QLatin1String(b), Qt::CaseInsensitive) < 0; };
    switch (sortType) {
    case J1939AutoValueList::stAcronym:
        // The stable sort keeps rows with equal keys in table order, so the list looks the same
        // each time.
        std::stable_sort(rows.begin(), rows.end(), [&](const auto &a, const auto &b) { return text(a.acronym, b.acronym); });
        break;
    case J1939AutoValueList::stLongName:
        std::stable_sort(rows.begin(), rows.end(), [&](const auto &a, const auto &b) { return text(a.longName, b.longName); });
        break;
    case J1939AutoValueList::stPGN:
        std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.pgn < b.pgn; });
        break;
    case J1939AutoValueList::stSPN:
        // The counter's SPN is the key, even where the checksum has the lower number: XBR sorts
        // under 3189, not 3188. SAS and CN tie at 3689, and SAS stays first.
        std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.spnCounter < b.spnCounter; });
        break;
    // An unknown sort type is no error; the rows keep the table's order.
    default:
        break;
    }
    return rows;
}

// Makes one checkable entry. The table's name serves as the caption unless the lookup knows the
// SPN.
J1939AutoValueList::TItem item(int spn, const char *name, const TJ1939AutoValues &values, const J1939AutoValueList::TSignalLookup &lookup)
{
    J1939AutoValueList::TItem result;
    result.spn = spn;
    result.caption = QLatin1String(name);
    QString shortName, longName;
    // The lookup may be an empty function, which is tested first because calling one would throw.
    // When it succeeds, its short name replaces the caption even if that name is empty; otherwise
    // longName stays empty.
    if (lookup && lookup(spn, &shortName, &longName)) {
        result.caption = shortName;
        result.longName = longName;
    }
    // The mark depends on the SPN alone, so the entries 3689 of SAS and CN are always checked or
    // unchecked together.
    result.checked = values.CheckSPN(spn);
    return result;
}

} // namespace

QList<J1939AutoValueList::TGroup> J1939AutoValueList::Build(const TJ1939AutoValues &values, int sortType, bool hexPGNs,
                                                            const TSignalLookup &lookup)
{
    QList<TGroup> groups;
    for (const TJ1939AutoValueInfo &row : sorted(sortType)) {
        TGroup group;
        // Hexadecimal PGNs are padded to at least four digits: 0 gives "0000h", 1024 "0400h" and
        // 61469 "F01Dh". The "h" is added after toUpper and so stays small.
        const QString pgn = hexPGNs ? QString::number(row.pgn, 16).toUpper().rightJustified(4, u'0') + u'h'
                                    : QString::number(row.pgn);
        // The three texts go into one arg call, which replaces all markers in a single pass, so a
        // percent sign in a name could not be taken for a marker. The first row gives "TSC1 -
        // Torque/Speed Control 1 - PGN 0" in decimal.
        group.header = QStringLiteral("%1 - %2 - PGN %3").arg(QLatin1String(row.acronym), QLatin1String(row.longName), pgn);
        TItem counter = item(row.spnCounter, row.nameCounter, values, lookup);
        TItem checksum = item(row.spnChecksum, row.nameChecksum, values, lookup);
        // The item with the lower SPN comes first, whichever kind it is: TSC1 shows its counter
        // 4206 before the checksum 4207, XBR its checksum 3188 before the counter 3189. The
        // position in items therefore does not tell a counter from a checksum; the SPN does.
        group.items[0] = counter.spn <= checksum.spn ? counter : checksum;
        group.items[1] = counter.spn <= checksum.spn ? checksum : counter;
        groups << group;
    }
    return groups;
}

QString J1939AutoValueList::SelectionText(const QList<QPair<int, bool>> &items)
{
    // Starts from a fresh object, so the text reflects the given items and no earlier selection.
    // Leaving the format to this class keeps it in one place, with the class that Build asks for
    // the check marks.
    TJ1939AutoValues values;
    values.SetFromSelection(items);
    return values.AsString();
}
