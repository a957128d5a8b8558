// The duplicate test finds its candidates through an index of stored keys. Whatever the
// stored records, their order and their later changes, it must answer exactly as a plain
// walk over every stored record does: the walk below, written from each kind's matching
// rules. Records are drawn from small pools so keys collide often, seeded so every run
// draws the same ones.
#include "records/CommAddrMgr.h"
#include "records/CommDateMgr.h"
#include "records/CommFieldMatch.h"
#include "records/CommNoteMgr.h"
#include "records/CommTaskMgr.h"

#include "RecordTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

using record_tests::SetText;

namespace {

// Draws from the engine's own output, which the language fixes, rather than from the
// library's distributions, which it does not.
class Random {
public:
    // A fixed seed gives every run the same sequence.
    explicit Random(std::uint32_t nSeed) : m_engine(nSeed) {}

    // nBound must be above zero; the remainder keeps the result in [0, nBound).
    std::size_t Below(std::size_t nBound) { return m_engine() % nBound; }
    // True about once in nChance draws.
    bool OneIn(std::size_t nChance) { return Below(nChance) == 0; }

    template <typename T, std::size_t N>
    const T& Pick(const T (&values)[N])
    {
        // Uniform enough over a small array; the array length fixes the bound.
        return values[Below(N)];
    }

private:
    std::mt19937 m_engine;
};

// Swaps only ASCII letters. Every other byte, including each byte of a UTF-8 "ë", comes back
// unchanged.
char OtherCase(char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c - 'A' + 'a');
    return c;
}

// Same length, and each byte either equal or the other case of its partner: "Ann" equals "aNN",
// but "Ann" does not equal "Ann\n".
bool EqualIgnoringCase(std::string_view text1, std::string_view text2)
{
    if (text1.size() != text2.size())
        return false;
    for (std::size_t i = 0; i < text1.size(); ++i) {
        const char c1 = text1[i];
        const char c2 = text2[i];
        if (c1 != c2 && OtherCase(c1) != c2)
            return false;
    }
    return true;
}

// The break forms Noisy and WithTrailingBreakNowAndThen insert.
constexpr const char* kLineBreaks[] = {"\r", "\n", "\r\n", "\n\n"};

// text with letters put in the other case at random, and with line breaks put between its
// characters when asked: differences the contact rules ignore.
std::string Noisy(std::string_view text, Random& random, bool bLineBreaks)
{
    // Before each character there is a 1 in 10 chance of a break when asked, and each character
    // has a 1 in 3 chance of changing case: "Lee" may come out as "l\nEe".
    std::string noisy;
    for (const char c : text) {
        if (bLineBreaks && random.OneIn(10))
            noisy += random.Pick(kLineBreaks);
        noisy += random.OneIn(3) ? OtherCase(c) : c;
    }
    return noisy;
}

// Line breaks left at the end of a contact text do count.
std::string WithTrailingBreakNowAndThen(std::string text, Random& random)
{
    // A 1 in 12 chance of a break at the end, which makes a different contact.
    if (!text.empty() && random.OneIn(12))
        text += random.Pick(kLineBreaks);
    return text;
}

// One of nCount texts made of szStem and a number, or now and then the empty text.
std::string Numbered(const char* szStem, std::size_t nCount, Random& random)
{
    // A 1 in 6 chance of the empty text; otherwise, for example, "Meeting 17" of the 40 possible.
    // Small counts make keys repeat.
    if (random.OneIn(6))
        return "";
    return std::string(szStem) + " " + std::to_string(random.Below(nCount));
}

// Texts for fields the rules never compare, also used as per-profile values, so the empty text is
// one of them.
constexpr const char* kUnmatchedTexts[] = {"", "x", "Chess", "Lorem ipsum"};

// A field one of two records does not give counts for nothing.
template <typename Rec>
bool SameWhereBothGive(const Rec& rec1, const Rec& rec2, LONG nField, bool bSame)
{
    // True when either record lacks the field, and otherwise whatever the comparison gave.
    return !CommIsGiven(rec1.nGiven, nField) || !CommIsGiven(rec2.nGiven, nField) || bSame;
}

// Every field given, or now and then all but one of the compared ones, as an import row
// without that column.
template <std::size_t N>
CommGivenFields DrawGiven(Random& random, const std::array<LONG, N>& compared)
{
    // In a third of draws one compared field, chosen at random, loses its bit.
    return random.OneIn(3) ? kCommAllGiven & ~CommGivenBit(compared[random.Below(N)]) : kCommAllGiven;
}

// Compares year to second; the day of week and milliseconds take no part.
bool SameMoment(const SYSTEMTIME& st1, const SYSTEMTIME& st2)
{
    return st1.wYear == st2.wYear && st1.wMonth == st2.wMonth && st1.wDay == st2.wDay && st1.wHour == st2.wHour
           && st1.wMinute == st2.wMinute && st1.wSecond == st2.wSecond;
}

// A text member of a record, by place and width.
struct TextMember {
    // Byte offset of the member from the start of the record.
    std::size_t nOffset;
    // Width of the member in bytes.
    std::size_t nSize;
};

// Builds a TextMember from offsetof and sizeof, so the member lists below can address text fields
// without naming them in code.
#define TEXT_MEMBER(Rec, member) \
    TextMember { offsetof(Rec, member), sizeof(Rec::member) }

template <typename Rec>
const char* TextOf(const Rec& rec, TextMember member)
{
    // Points straight into the record at the member's offset.
    return reinterpret_cast<const char*>(&rec) + member.nOffset;
}

template <typename Rec>
void SetMember(Rec& rec, TextMember member, std::string_view text)
{
    // Writes through CutText, bounded by the member's width.
    CutText(reinterpret_cast<char*>(&rec) + member.nOffset, member.nSize, text);
}

// Reference rules for contacts. The key is first name, last name and e-mail, compared with the
// manager's own CompareText. Content is the e-mail plus the phones, company, title, addresses and
// note. Noisy's case and inner line breaks are drawn to be ignored, trailing breaks to count.
struct ContactKind {
    using Rec = CommAddrRec;
    using Mgr = CommAddrMgr;
    // No match leaves the caller's found pointer as it was.
    static constexpr bool bClearsFound = false;

    static constexpr std::array kKeys = {
        TEXT_MEMBER(Rec, szFirstName),
        TEXT_MEMBER(Rec, szLastName),
        TEXT_MEMBER(Rec, szEmail),
    };
    // The e-mail is compared too; it is drawn with the keys.
    static constexpr std::array kOtherCompared = {
        TEXT_MEMBER(Rec, szHomePhone),    TEXT_MEMBER(Rec, szWorkPhone),   TEXT_MEMBER(Rec, szMobilePhone),
        TEXT_MEMBER(Rec, szWorkFax),      TEXT_MEMBER(Rec, szHomeFax),     TEXT_MEMBER(Rec, szCompany),
        TEXT_MEMBER(Rec, szTitle),        TEXT_MEMBER(Rec, szWorkCountry), TEXT_MEMBER(Rec, szWorkState),
        TEXT_MEMBER(Rec, szWorkPostal),   TEXT_MEMBER(Rec, szWorkCity),    TEXT_MEMBER(Rec, szWorkStreet),
        TEXT_MEMBER(Rec, szHomeCountry),  TEXT_MEMBER(Rec, szHomeState),   TEXT_MEMBER(Rec, szHomePostal),
        TEXT_MEMBER(Rec, szHomeCity),     TEXT_MEMBER(Rec, szHomeStreet),  TEXT_MEMBER(Rec, szOtherCountry),
        TEXT_MEMBER(Rec, szOtherState),   TEXT_MEMBER(Rec, szOtherPostal), TEXT_MEMBER(Rec, szOtherCity),
        TEXT_MEMBER(Rec, szOtherStreet),  TEXT_MEMBER(Rec, szNote),
    };

    static bool SameText(const Rec& rec1, const Rec& rec2, TextMember member)
    {
        return Mgr::CompareText(TextOf(rec1, member), TextOf(rec2, member)) == 0;
    }

    // Empty only when all three key texts are empty.
    static bool KeyEmpty(const Rec& rec)
    {
        for (const TextMember member : kKeys) {
            if (TextOf(rec, member)[0] != '\0')
                return false;
        }
        return true;
    }

    static bool SameKey(const Rec& rec1, const Rec& rec2)
    {
        for (const TextMember member : kKeys) {
            if (!SameText(rec1, rec2, member))
                return false;
        }
        return true;
    }

    static bool SameContent(const Rec& rec1, const Rec& rec2)
    {
        if (!SameText(rec1, rec2, TEXT_MEMBER(Rec, szEmail)))
            return false;
        for (const TextMember member : kOtherCompared) {
            if (!SameText(rec1, rec2, member))
                return false;
        }
        return true;
    }

    // Records arrive zeroed, so a contact skipped by the 1 in 6 draw keeps all keys empty.
    static void Fill(Rec& rec, Random& random)
    {
        static constexpr const char* kFirstNames[] = {"", "Ann", "Bob", "Zoë", "Ann Marie"};
        static constexpr const char* kLastNames[] = {"", "Lee", "Ng"};
        static constexpr const char* kEmails[] = {"", "ann@example.com", "bob@example.com"};
        // A sixth have no name and no e-mail at all: company-only contacts.
        if (!random.OneIn(6)) {
            SetText(rec.szFirstName, WithTrailingBreakNowAndThen(Noisy(random.Pick(kFirstNames), random, true), random));
            SetText(rec.szLastName, WithTrailingBreakNowAndThen(Noisy(random.Pick(kLastNames), random, true), random));
            SetText(rec.szEmail, Noisy(random.Pick(kEmails), random, true));
        }
        // The compared fields follow one of three profiles, with one of them off now and then.
        const std::size_t nProfile = random.Below(3);
        // An nOff equal to the list size marks no field.
        const std::size_t nOff = random.OneIn(3) ? random.Below(kOtherCompared.size()) : kOtherCompared.size();
        for (std::size_t i = 0; i < kOtherCompared.size(); ++i) {
            // Profile 0 leaves every field empty. Profile 1 gives, for the third field, "v2
            // alpha", and profile 2 gives "v2 beta".
            std::string value = nProfile == 0 ? "" : "v" + std::to_string(i) + (nProfile == 1 ? " alpha" : " beta");
            if (i == nOff)
                value = random.OneIn(2) ? std::string("other") : value + "\r\n";
            SetMember(rec, kOtherCompared[i], Noisy(value, random, true));
        }
        // Middle name, hobby and source type vary freely but are not compared, so they must never
        // change an answer.
        SetText(rec.szMiddleName, random.Pick(kUnmatchedTexts));
        SetText(rec.szHobby, random.Pick(kUnmatchedTexts));
        rec.nSourceType = static_cast<LONG>(random.Below(16));
    }
};

// Reference rules for appointments. The key is the description (ignoring case), start day, end day
// and all-day flag. Location, exact times, note, alarm, importance and busy status count only
// where both records give them.
struct CalendarKind {
    using Rec = CommDateRec;
    using Mgr = CommDateMgr;
    // No match clears the caller's found pointer.
    static constexpr bool bClearsFound = true;

    // Only the date parts; the hour and minute are left to SameMoment.
    static bool SameDay(const SYSTEMTIME& st1, const SYSTEMTIME& st2)
    {
        return st1.wYear == st2.wYear && st1.wMonth == st2.wMonth && st1.wDay == st2.wDay;
    }

    // Empty when the description is empty.
    static bool KeyEmpty(const Rec& rec) { return rec.szDescription[0] == '\0'; }

    static bool SameKey(const Rec& rec1, const Rec& rec2)
    {
        return EqualIgnoringCase(rec1.szDescription, rec2.szDescription) && SameDay(rec1.stStart, rec2.stStart) &&
               SameDay(rec1.stEnd, rec2.stEnd) && rec1.nAllDayEvent == rec2.nAllDayEvent;
    }

    static bool SameContent(const Rec& rec1, const Rec& rec2)
    {
        return SameWhereBothGive(rec1, rec2, kDateFieldLocation, EqualIgnoringCase(rec1.szLocation, rec2.szLocation))
               && SameWhereBothGive(rec1, rec2, kDateFieldStartTime, SameMoment(rec1.stStart, rec2.stStart))
               && SameWhereBothGive(rec1, rec2, kDateFieldEndTime, SameMoment(rec1.stEnd, rec2.stEnd))
               && SameWhereBothGive(rec1, rec2, kDateFieldNote, CommCompareText(rec1.szNote, rec2.szNote) == 0)
               && SameWhereBothGive(rec1, rec2, kDateFieldReminderSet, rec1.nAlarm == rec2.nAlarm)
               && SameWhereBothGive(rec1, rec2, kDateFieldImportance, rec1.nImportance == rec2.nImportance)
               && SameWhereBothGive(rec1, rec2, kDateFieldBusyStatus, rec1.nBusyStatus == rec2.nBusyStatus);
    }

    // The compared fields follow one of three profiles, with one of them off now and then.
    static void Fill(Rec& rec, Random& random)
    {
        static constexpr const char* kLocations[] = {"", "Room 1", "Cafe"};
        static constexpr std::array<LONG, 7> kCompared = {kDateFieldLocation, kDateFieldStartTime, kDateFieldEndTime,
                                                          kDateFieldNote,     kDateFieldReminderSet,
                                                          kDateFieldImportance, kDateFieldBusyStatus};
        // The profile also sets the start and end hour, 0, 1 or 2.
        const auto nProfile = static_cast<WORD>(random.Below(3));
        SetText(rec.szDescription, Noisy(Numbered("Meeting", 40, random), random, false));
        // Day 1 or 2, with the end the same day or the next, so start and end days collide often.
        const auto wDay = static_cast<WORD>(1 + random.Below(2));
        rec.stStart = platform::MakeSystemTime(2004, 5, wDay, nProfile, 0);
        rec.stEnd = platform::MakeSystemTime(2004, 5, static_cast<WORD>(wDay + random.Below(2)), nProfile, 30);
        rec.nAllDayEvent = random.OneIn(4) ? 1 : 0;
        SetText(rec.szLocation, Noisy(kLocations[nProfile], random, false));
        SetText(rec.szNote, Noisy(kUnmatchedTexts[nProfile], random, true));
        rec.nAlarm = nProfile % 2;
        rec.nImportance = nProfile;
        rec.nBusyStatus = nProfile % 2;
        // In a third of draws, one of four departures from the profile is applied.
        if (random.OneIn(3)) {
            switch (random.Below(4)) {
            case 0: SetText(rec.szLocation, "Cafe\n"); break;
            case 1: rec.stStart.wMinute = 15; break;
            // Profile 0 becomes 2 and profile 2 becomes 0; profile 1 stays 1, so this departure
            // leaves it unchanged.
            case 2: rec.nImportance = 2 - nProfile; break;
            default: rec.nBusyStatus = 3; break;
            }
        }
        // Drawn last, so any of the seven compared fields may go ungiven.
        rec.nGiven = DrawGiven(random, kCompared);
    }
};

// Reference rules for tasks. The key is the subject ignoring case. Content repeats the key and
// adds priority, note, category, completion and due date where both give them. Privacy and alarm
// are drawn but never compared.
struct TaskKind {
    using Rec = CommTaskRec;
    using Mgr = CommTaskMgr;
    static constexpr bool bClearsFound = false;

    static bool KeyEmpty(const Rec& rec) { return rec.szSubject[0] == '\0'; }

    static bool SameKey(const Rec& rec1, const Rec& rec2) { return EqualIgnoringCase(rec1.szSubject, rec2.szSubject); }

    static bool SameContent(const Rec& rec1, const Rec& rec2)
    {
        return SameKey(rec1, rec2)
               && SameWhereBothGive(rec1, rec2, kTaskFieldImportance, rec1.nPriority == rec2.nPriority)
               && SameWhereBothGive(rec1, rec2, kTaskFieldNotes, CommCompareText(rec1.szNote, rec2.szNote) == 0)
               && SameWhereBothGive(rec1, rec2, kTaskFieldCategory, EqualIgnoringCase(rec1.szCategory, rec2.szCategory))
               && SameWhereBothGive(rec1, rec2, kTaskFieldCompleted, rec1.bCompleted == rec2.bCompleted)
               && SameWhereBothGive(rec1, rec2, kTaskFieldDueDate, rec1.tDueDate == rec2.tDueDate);
    }

    static void Fill(Rec& rec, Random& random)
    {
        static constexpr std::array<LONG, 5> kCompared = {kTaskFieldImportance, kTaskFieldNotes, kTaskFieldCategory,
                                                          kTaskFieldCompleted, kTaskFieldDueDate};
        const std::size_t nProfile = random.Below(3);
        SetText(rec.szSubject, Noisy(Numbered("Call Bob about", 150, random), random, false));
        SetText(rec.szNote, Noisy(kUnmatchedTexts[nProfile], random, true));
        SetText(rec.szCategory, Noisy(kUnmatchedTexts[nProfile], random, false));
        // A third of tasks draw their priority away from the profile.
        rec.nPriority = static_cast<LONG>(random.OneIn(3) ? random.Below(3) : nProfile);
        rec.bCompleted = static_cast<BYTE>(nProfile % 2);
        rec.bPrivate = static_cast<BYTE>(random.Below(2));
        rec.bAlarm = static_cast<BYTE>(random.Below(2));
        // A due date of 0, 1 or 2 years of 365 days, in seconds.
        rec.tDueDate = static_cast<time_t>(random.OneIn(4) ? random.Below(3) : nProfile) * 86400 * 365;
        rec.nGiven = DrawGiven(random, kCompared);
    }
};

// Reference rules for notes. The key is the subject ignoring case. Body and category compare
// ignoring case, and colour exactly, where both records give them.
struct NoteKind {
    using Rec = CommNoteRec;
    using Mgr = CommNoteMgr;
    static constexpr bool bClearsFound = false;

    static bool KeyEmpty(const Rec& rec) { return rec.szSubject[0] == '\0'; }

    static bool SameKey(const Rec& rec1, const Rec& rec2) { return EqualIgnoringCase(rec1.szSubject, rec2.szSubject); }

    static bool SameContent(const Rec& rec1, const Rec& rec2)
    {
        return SameWhereBothGive(rec1, rec2, kNoteFieldBody, EqualIgnoringCase(rec1.szNote, rec2.szNote))
               && SameWhereBothGive(rec1, rec2, kNoteFieldColor, rec1.nColor == rec2.nColor)
               && SameWhereBothGive(rec1, rec2, kNoteFieldCategory, EqualIgnoringCase(rec1.szCategory, rec2.szCategory));
    }

    static void Fill(Rec& rec, Random& random)
    {
        // "Buy milk\r\n" differs from "Buy milk" under EqualIgnoringCase, so the body's line
        // breaks count.
        static constexpr const char* kBodies[] = {"", "Buy milk", "Call home", "Buy milk\r\n"};
        SetText(rec.szSubject, Noisy(Numbered("Ideas", 150, random), random, false));
        SetText(rec.szNote, Noisy(random.Pick(kBodies), random, false));
        // Three notes in four keep colour 3 and an empty category.
        const bool bPlain = !random.OneIn(4);
        SetText(rec.szCategory, Noisy(bPlain ? "" : random.Pick(kUnmatchedTexts), random, false));
        rec.nColor = bPlain ? 3 : static_cast<LONG>(random.Below(2));
        rec.nPrivate = static_cast<LONG>(random.Below(2));
        rec.nGiven = DrawGiven(random, std::array<LONG, 3>{kNoteFieldBody, kNoteFieldColor, kNoteFieldCategory});
    }
};

#undef TEXT_MEMBER

// A manager whose index files every key under one of three hashes, so nearly every
// candidate it meets has another key.
template <typename Mgr>
class CollidingMgr : public Mgr {
public:
    // UseKeyHash's result is kept so the test can assert that the hash was taken before it runs.
    CollidingMgr() : m_bColliding(this->UseKeyHash(&FewHashes)) {}
    bool Colliding() const { return m_bColliding; }

private:
    // Only three buckets, from the text length: "Ann" and "Lee" both land in bucket 0.
    static std::uint64_t FewHashes(std::string_view text) { return text.size() % 3; }
    bool m_bColliding;
};

// The three outputs of one FindMatch call. The defaulted == compares them all, and the found
// record by address.
template <typename Rec>
struct Answer {
    int nCode;
    const Rec* pFound;
    int nIndex;

    bool operator==(const Answer&) const = default;
};

// Makes a failing ASSERT_EQ print the three outputs readably.
template <typename Rec>
void PrintTo(const Answer<Rec>& answer, std::ostream* os)
{
    *os << "code " << answer.nCode << ", found " << static_cast<const void*>(answer.pFound) << ", index "
        << answer.nIndex;
}

// The reference: every stored record in list order, compared field by field.
template <typename Kind, typename Mgr>
Answer<typename Kind::Rec> WalkAnswer(Mgr& mgr, const typename Kind::Rec* pRec, const typename Kind::Rec* pFoundBefore)
{
    using Rec = typename Kind::Rec;
    // The last stored record sharing the key, kept in case no identical record follows.
    const Rec* pLastKeyMatch = nullptr;
    int nLastKeyMatch = -1;
    int nPosition = 0;
    // nPosition counts the records walked, so after the loop it equals the number stored.
    for (const Rec* pStored = mgr.GetFirst(); pStored != nullptr; pStored = mgr.GetNext(), ++nPosition) {
        const bool bSameKey = Kind::SameKey(*pStored, *pRec);
        // The first record that is the query itself, or shares key and content, wins. An earlier
        // identical record therefore hides the queried record, which Tally counts.
        if (pStored == pRec || (bSameKey && Kind::SameContent(*pStored, *pRec)))
            return {kMatchIdentical, pStored, nPosition};
        // An empty key may still be identical, but never yields a same-key answer.
        if (bSameKey && !Kind::KeyEmpty(*pRec)) {
            pLastKeyMatch = pStored;
            nLastKeyMatch = nPosition;
        }
    }
    if (pLastKeyMatch != nullptr)
        return {kMatchSameKey, pLastKeyMatch, nLastKeyMatch};
    // With no match, the found pointer is either cleared or left as passed in, depending on the
    // kind.
    return {kMatchNone, Kind::bClearsFound ? nullptr : pFoundBefore, nPosition};
}

template <typename Rec, typename Mgr>
Answer<Rec> IndexedAnswer(Mgr& mgr, const Rec* pRec, Rec* pFoundBefore)
{
    // The caller's sentinel and -77 make an unwritten output visible.
    Rec* pFound = pFoundBefore;
    int nIndex = -77;
    const int nCode = mgr.FindMatch(pRec, &pFound, &nIndex);
    return {nCode, pFound, nIndex};
}

// How often each rule decided, so a generator that stopped making collisions shows.
struct Tally {
    // Indexed by the code itself, so every code must be below 4.
    std::array<int, 4> codes{};
    // Identical answers for an empty key that point at another record, not the query.
    int nEmptyKeyIdentical = 0;
    // Queries of a stored record answered by an earlier identical one.
    int nIdentityBehindIdentical = 0;
};

// The manager is emptied after half of these steps.
constexpr int kSteps = 3000;

// Imports, queries with stored records, overwrites of stored records, and adds without
// asking, with one emptying half-way; after every question the answers are compared.
template <typename Kind, typename Mgr>
void RunAgainstWalk(Mgr& mgr, std::uint32_t nSeed, Tally& tally)
{
    using Rec = typename Kind::Rec;
    Random random(nSeed);
    // Pointers from AddRecord, in add order. Overwrites keep the positions, and FreeAll clears the
    // list.
    std::vector<Rec*> stored;  // by position
    // One incoming record, zeroed and refilled at each step.
    const auto pIncoming = record_tests::NewRecord<Rec>();
    // Never stored; passed as the found pointer's prior value, so a record left alone differs from
    // one cleared to null.
    const auto pSentinel = record_tests::NewRecord<Rec>();

    // Both answers are taken for the same manager state. Only the reference answer is tallied.
    const auto ask = [&](const Rec* pRec) {
        const Answer<Rec> expected = WalkAnswer<Kind>(mgr, pRec, pSentinel.get());
        const Answer<Rec> actual = IndexedAnswer(mgr, pRec, pSentinel.get());
        ++tally.codes[static_cast<std::size_t>(expected.nCode)];
        if (expected.nCode == kMatchIdentical && Kind::KeyEmpty(*pRec) && expected.pFound != pRec)
            ++tally.nEmptyKeyIdentical;
        return std::pair{expected, actual};
    };
    // Uses UpdateRecord in half of the draws when the manager has one, and ReplaceRecord
    // otherwise. UpdateRecord may keep stored texts, so the index must follow what was actually
    // written.
    const auto overwrite = [&](int nIndex, const Rec* pRec) {
        if constexpr (requires { mgr.UpdateRecord(pRec, nIndex); }) {
            if (random.OneIn(2))
                return mgr.UpdateRecord(pRec, nIndex);
        }
        return mgr.ReplaceRecord(nIndex, pRec);
    };
    // A record of the same key may also be copied straight over the found one, as the
    // adapters have done: its key, and so its filing, stays the same.
    const auto takeOver = [&](int nIndex, const Rec* pRec) {
        if (!random.OneIn(3))
            return overwrite(nIndex, pRec);
        *stored[static_cast<std::size_t>(nIndex)] = *pRec;
        return true;
    };

    // Records the stored pointer only when AddRecord gave one.
    const auto add = [&](const Rec* pRec) {
        Rec* const pAdded = mgr.AddRecord(pRec);
        if (pAdded != nullptr)
            stored.push_back(pAdded);
        return pAdded != nullptr;
    };

    for (int nStep = 0; nStep < kSteps; ++nStep) {
        // Emptying the manager half-way checks that the index starts over with the list.
        if (nStep == kSteps / 2) {
            mgr.FreeAll();
            stored.clear();
        }
        // 15% query a stored record, 10% overwrite one and 15% add without asking. The remaining
        // 60%, and the first two kinds when nothing is stored, import: they ask, then act on the
        // answer.
        const std::size_t nAction = random.Below(100);
        if (nAction < 15 && !stored.empty()) {
            const Rec* pStored = stored[random.Below(stored.size())];
            const auto [expected, actual] = ask(pStored);
            if (expected.pFound != pStored)
                ++tally.nIdentityBehindIdentical;
            ASSERT_EQ(actual, expected) << "step " << nStep << ", a stored record itself";
            continue;
        }
        // Zeroing first gives Fill a clean record, so fields it does not set stay empty.
        std::memset(static_cast<void*>(pIncoming.get()), 0, sizeof(Rec));
        Kind::Fill(*pIncoming, random);
        if (nAction < 25 && !stored.empty()) {
            ASSERT_TRUE(overwrite(static_cast<int>(random.Below(stored.size())), pIncoming.get())) << "step " << nStep;
            continue;
        }
        if (nAction < 40) {
            ASSERT_TRUE(add(pIncoming.get())) << "step " << nStep;
            continue;
        }
        const auto [expected, actual] = ask(pIncoming.get());
        ASSERT_EQ(actual, expected) << "step " << nStep;
        // Same key takes over the found position and no match adds. An identical answer changes
        // nothing, as an import would skip a duplicate.
        if (actual.nCode == kMatchSameKey) {
            ASSERT_TRUE(takeOver(actual.nIndex, pIncoming.get())) << "step " << nStep;
        } else if (actual.nCode == kMatchNone) {
            ASSERT_TRUE(add(pIncoming.get())) << "step " << nStep;
        }
    }
}

// Every rule must have decided often enough for the comparison to mean something.
void ExpectEveryRuleReached(const Tally& tally)
{
    // Each code and each special case must occur often enough to have been checked.
    EXPECT_GT(tally.codes[kMatchIdentical], 100);
    EXPECT_GT(tally.codes[kMatchNone], 100);
    EXPECT_GT(tally.codes[kMatchSameKey], 100);
    EXPECT_GT(tally.nEmptyKeyIdentical, 10);
    EXPECT_GT(tally.nIdentityBehindIdentical, 10);
}

// Several seeds, each run on a fresh manager.
constexpr std::uint32_t kSeeds[] = {1, 20040501, 4242};
// Colliding hashes make every search nearly a walk: one seed is enough there.
constexpr std::uint32_t kCollidingSeeds[] = {77};

// Typed over the four kinds, so each runs both tests.
template <typename Kind>
class FindMatchIndexProperty : public testing::Test {};

// Gives each typed instance a readable name instead of an index.
struct KindNames {
    template <typename Kind>
    static std::string GetName(int)
    {
        if constexpr (std::is_same_v<Kind, ContactKind>)
            return "Contacts";
        else if constexpr (std::is_same_v<Kind, CalendarKind>)
            return "Calendar";
        else if constexpr (std::is_same_v<Kind, TaskKind>)
            return "Tasks";
        else
            return "Notes";
    }
};

using Kinds = testing::Types<ContactKind, CalendarKind, TaskKind, NoteKind>;
TYPED_TEST_SUITE(FindMatchIndexProperty, Kinds, KindNames);

// Each seed gets a fresh manager and tally; its trace names the seed on failure.
TYPED_TEST(FindMatchIndexProperty, AnswersAsAWalkOverEveryStoredRecord)
{
    for (const std::uint32_t nSeed : kSeeds) {
        SCOPED_TRACE(testing::Message() << "seed " << nSeed);
        typename TypeParam::Mgr mgr;
        Tally tally;
        RunAgainstWalk<TypeParam>(mgr, nSeed, tally);
        // A fatal ASSERT inside RunAgainstWalk only leaves that helper, so this stops the test
        // too.
        if (this->HasFatalFailure())
            return;
        ExpectEveryRuleReached(tally);
    }
}

TYPED_TEST(FindMatchIndexProperty, AnswersAsAWalkWhenKeyHashesCollide)
{
    for (const std::uint32_t nSeed : kCollidingSeeds) {
        SCOPED_TRACE(testing::Message() << "seed " << nSeed);
        CollidingMgr<typename TypeParam::Mgr> mgr;
        // Without the colliding hash the run would not test collisions, so it stops here.
        ASSERT_TRUE(mgr.Colliding());
        Tally tally;
        RunAgainstWalk<TypeParam>(mgr, nSeed, tally);
        if (this->HasFatalFailure())
            return;
        ExpectEveryRuleReached(tally);
    }
}

}  // namespace
