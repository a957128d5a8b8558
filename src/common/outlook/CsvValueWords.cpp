/*
 * Turns the words and numbers other programs write for task status, importance, priority,
 * sensitivity, percent complete, busy status and note colour into Outlook's codes. Most parsers
 * first try the text as a whole decimal number. Only when it is not a number do they look the
 * trimmed, lower-cased text up in a table of words in the title languages. A number outside the
 * code's range gives nothing and is never looked up as a word. Priority maps its own number scale
 * onto importance codes, and sensitivity also takes a yes/no word as a private flag.
 */
#include "common/outlook/CsvValueWords.h"

#include "common/outlook/CsvValueParse.h"

#include <charconv>
#include <iterator>
#include <span>
#include <string>

namespace {

// One word of a value table and the Outlook code it stands for. A table maps many words, from
// several languages, to one code.
struct TValueWord {
    // The whole word is compared against the lowered, trimmed text, so inner blanks must match
    // exactly: "out  of office" with two blanks finds nothing.
    const char* szWord;  // lower case
    LONG nCode;
};

// OlTaskStatus: 0 not started, 1 in progress, 2 complete, 3 waiting, 4 deferred.
constexpr TValueWord kStatusWords[] = {
    {"not started", 0}, {"needs action", 0}, {"needs-action", 0}, {"open", 0}, {"to do", 0}, {"todo", 0},
    {"nicht begonnen", 0}, {"offen", 0}, {"non commencée", 0}, {"à faire", 0}, {"no comenzada", 0},
    {"no iniciada", 0}, {"pendiente", 0}, {"non iniziata", 0}, {"da fare", 0}, {"niet gestart", 0},
    {"não iniciada", 0}, {"nie rozpoczęto", 0}, {"не начата", 0}, {"inte påbörjad", 0}, {"未開始", 0},
    {"未开始", 0}, {"시작 안 함", 0},
    {"in progress", 1}, {"in process", 1}, {"in-process", 1}, {"started", 1}, {"doing", 1},
    {"in bearbeitung", 1}, {"en cours", 1}, {"en curso", 1}, {"en progreso", 1}, {"in corso", 1},
    {"in uitvoering", 1}, {"em andamento", 1}, {"w toku", 1}, {"выполняется", 1}, {"в процессе", 1},
    {"pågår", 1}, {"進行中", 1}, {"进行中", 1}, {"진행 중", 1},
    {"completed", 2}, {"complete", 2}, {"done", 2}, {"finished", 2}, {"closed", 2}, {"erledigt", 2},
    {"abgeschlossen", 2}, {"terminée", 2}, {"terminé", 2}, {"completada", 2}, {"completado", 2},
    {"completata", 2}, {"completato", 2}, {"voltooid", 2}, {"concluída", 2}, {"ukończono", 2},
    {"завершена", 2}, {"slutförd", 2}, {"完了", 2}, {"已完成", 2}, {"완료", 2},
    {"waiting", 3}, {"waiting on someone else", 3}, {"wartet auf jemand anderen", 3}, {"en attente", 3},
    {"esperando", 3}, {"en espera", 3}, {"in attesa", 3}, {"wachten op iemand anders", 3}, {"aguardando", 3},
    {"oczekiwanie", 3}, {"ожидание", 3}, {"väntar", 3}, {"待機中", 3}, {"等待其他人", 3}, {"대기 중", 3},
    {"deferred", 4}, {"postponed", 4}, {"zurückgestellt", 4}, {"différée", 4}, {"aplazada", 4},
    {"rinviata", 4}, {"uitgesteld", 4}, {"adiada", 4}, {"odłożone", 4}, {"отложена", 4}, {"uppskjuten", 4},
    {"延期", 4}, {"已推迟", 4}, {"연기됨", 4},
};

// Importance words also take the "!" marks of to-do programs: "!!!" is High, "!!" Normal and "!"
// Low, and "none" counts as Normal. ParseCsvPriority uses this table too for its words.
constexpr TValueWord kImportanceWords[] = {
    {"high", kImportanceHigh}, {"urgent", kImportanceHigh}, {"important", kImportanceHigh},
    {"!!!", kImportanceHigh}, {"hoch", kImportanceHigh}, {"dringend", kImportanceHigh},
    {"haute", kImportanceHigh}, {"élevée", kImportanceHigh}, {"alta", kImportanceHigh},
    {"hoog", kImportanceHigh}, {"wysoki", kImportanceHigh}, {"wysoka", kImportanceHigh},
    {"высокая", kImportanceHigh}, {"высокий", kImportanceHigh}, {"hög", kImportanceHigh},
    {"高", kImportanceHigh}, {"높음", kImportanceHigh},
    {"normal", kImportanceNormal}, {"medium", kImportanceNormal}, {"none", kImportanceNormal},
    {"!!", kImportanceNormal}, {"mittel", kImportanceNormal}, {"keine", kImportanceNormal},
    {"normale", kImportanceNormal}, {"moyenne", kImportanceNormal}, {"media", kImportanceNormal},
    {"normaal", kImportanceNormal}, {"gemiddeld", kImportanceNormal}, {"normalny", kImportanceNormal},
    {"normalna", kImportanceNormal}, {"średni", kImportanceNormal}, {"обычная", kImportanceNormal},
    {"обычный", kImportanceNormal}, {"средний", kImportanceNormal}, {"medel", kImportanceNormal},
    {"標準", kImportanceNormal}, {"普通", kImportanceNormal}, {"中", kImportanceNormal},
    {"보통", kImportanceNormal},
    {"low", kImportanceLow}, {"!", kImportanceLow}, {"niedrig", kImportanceLow}, {"basse", kImportanceLow},
    {"faible", kImportanceLow}, {"baja", kImportanceLow}, {"bassa", kImportanceLow}, {"baixa", kImportanceLow},
    {"laag", kImportanceLow}, {"niski", kImportanceLow}, {"niska", kImportanceLow}, {"низкая", kImportanceLow},
    {"низкий", kImportanceLow}, {"låg", kImportanceLow}, {"低", kImportanceLow}, {"낮음", kImportanceLow},
};

// Sensitivity codes as the rows group them: 0 normal, 1 personal, 2 private, 3 confidential.
// kPrivateSensitivity below reuses 2.
constexpr TValueWord kSensitivityWords[] = {
    {"normal", 0}, {"normale", 0}, {"normaal", 0}, {"normalna", 0}, {"обычная", 0}, {"標準", 0}, {"普通", 0},
    {"보통", 0},
    {"personal", 1}, {"persönlich", 1}, {"personnelle", 1}, {"personale", 1}, {"persoonlijk", 1},
    {"pessoal", 1}, {"osobista", 1}, {"личная", 1}, {"personlig", 1}, {"個人用", 1}, {"个人", 1}, {"개인", 1},
    {"private", 2}, {"privat", 2}, {"privée", 2}, {"privada", 2}, {"privato", 2}, {"privé", 2},
    {"prywatna", 2}, {"частная", 2}, {"非公開", 2}, {"私人", 2}, {"비공개", 2},
    {"confidential", 3}, {"vertraulich", 3}, {"confidentielle", 3}, {"confidencial", 3}, {"riservato", 3},
    {"vertrouwelijk", 3}, {"poufna", 3}, {"конфиденциальная", 3}, {"konfidentiell", 3}, {"社外秘", 3},
    {"机密", 3}, {"대외비", 3},
};

// OlBusyStatus: 0 free, 1 tentative, 2 busy, 3 out of office, 4 working elsewhere.
constexpr TValueWord kBusyStatusWords[] = {
    {"free", 0}, {"frei", 0}, {"libre", 0}, {"libero", 0}, {"vrij", 0}, {"livre", 0}, {"wolny", 0},
    {"свободен", 0}, {"ledig", 0}, {"空き時間", 0}, {"空闲", 0}, {"有空", 0}, {"약속 없음", 0},
    {"tentative", 1}, {"mit vorbehalt", 1}, {"provisoire", 1}, {"provisional", 1}, {"provvisorio", 1},
    {"onder voorbehoud", 1}, {"provisório", 1}, {"wstępnie", 1}, {"под вопросом", 1}, {"preliminär", 1},
    {"仮の予定", 1}, {"暂定", 1}, {"暫訂", 1}, {"미정", 1},
    {"busy", 2}, {"gebucht", 2}, {"beschäftigt", 2}, {"occupé", 2}, {"ocupado", 2}, {"occupato", 2},
    {"bezet", 2}, {"zajęty", 2}, {"занят", 2}, {"upptagen", 2}, {"予定あり", 2}, {"忙", 2}, {"忙碌", 2},
    {"약속 있음", 2},
    {"out of office", 3}, {"oof", 3}, {"away", 3}, {"abwesend", 3}, {"absent", 3}, {"fuera de la oficina", 3},
    {"fuori sede", 3}, {"afwezig", 3}, {"ausente", 3}, {"poza biurem", 3}, {"нет на работе", 3}, {"frånvarande", 3},
    {"外出中", 3}, {"外出", 3}, {"부재 중", 3},
    {"working elsewhere", 4}, {"an anderem ort tätig", 4}, {"travaille ailleurs", 4}, {"trabajando en otro lugar", 4},
    {"lavoro altrove", 4}, {"werkt ergens anders", 4}, {"trabalhando em outro lugar", 4}, {"pracuję gdzie indziej", 4},
    {"работаю в другом месте", 4}, {"arbetar på annan plats", 4}, {"他の場所で作業中", 4}, {"在其他地方工作", 4},
    {"在其他地點工作", 4}, {"다른 곳에서 작업 중", 4},
};

// Colours in OlNoteColor order, 0 blue to 4 white, the order ParseCsvNoteColor's declaration
// gives.
constexpr TValueWord kNoteColorWords[] = {
    {"blue", 0},   {"blau", 0},   {"bleu", 0},  {"azul", 0},     {"blu", 0},     {"blauw", 0}, {"niebieski", 0},
    {"синий", 0},  {"blå", 0},    {"青", 0},    {"蓝色", 0},     {"藍色", 0},    {"파랑", 0},
    {"green", 1},  {"grün", 1},   {"vert", 1},  {"verde", 1},    {"groen", 1},   {"zielony", 1}, {"зеленый", 1},
    {"grön", 1},   {"緑", 1},     {"绿色", 1},  {"綠色", 1},     {"녹색", 1},
    {"pink", 2},   {"rosa", 2},   {"rose", 2},  {"roze", 2},     {"różowy", 2},  {"розовый", 2}, {"ピンク", 2},
    {"粉红色", 2}, {"粉紅色", 2}, {"분홍", 2},
    {"yellow", 3}, {"gelb", 3},   {"jaune", 3}, {"amarillo", 3}, {"giallo", 3},  {"geel", 3},   {"amarelo", 3},
    {"żółty", 3},  {"желтый", 3}, {"gul", 3},   {"黄", 3},       {"黄色", 3},    {"黃色", 3},  {"노랑", 3},
    {"white", 4},  {"weiß", 4},   {"blanc", 4}, {"blanco", 4},   {"bianco", 4},  {"wit", 4},   {"branco", 4},
    {"biały", 4},  {"белый", 4},  {"vit", 4},   {"白", 4},       {"白色", 4},    {"흰색", 4},
};

// Linear search where the first row whose word equals the text wins, so a word listed twice in one
// table takes the earlier code. Words in scripts LowerLatinText leaves alone, such as the CJK
// ones, must match exactly as written.
std::optional<LONG> WordCode(std::span<const TValueWord> words, std::string_view text)
{
    // For example, "  Out of Office " becomes "out of office" and finds code 3 in
    // kBusyStatusWords.
    const std::string value = LowerLatinText(TrimmedCsvValue(text));
    for (const TValueWord& row : words) {
        if (value == row.szWord)
            return row.nCode;
    }
    return std::nullopt;
}

// A whole signed decimal number, blanks around it allowed, or nothing. from_chars takes a leading
// minus but no plus, so "+3" is no number here and goes on to the word tables.
std::optional<long> Integer(std::string_view text)
{
    text = TrimmedCsvValue(text);
    long nValue = 0;
    const auto [pEnd, error] = std::from_chars(text.data(), text.data() + text.size(), nValue);
    // The whole trimmed text must be consumed: "3 days" stops at the blank and is refused. A value
    // too large for long gives result_out_of_range and is refused too, and an empty text is
    // refused whatever the parse reported.
    if (text.empty() || error != std::errc() || pEnd != text.data() + text.size())
        return std::nullopt;
    return nValue;
}

// A code from 0 to nHighest, or a word of the table.
std::optional<LONG> CodeOrWord(std::span<const TValueWord> words, std::string_view text, long nHighest)
{
    // A number never falls back to the words: "7" as a task status gives nothing rather than being
    // looked up in the table.
    if (const std::optional<long> nCode = Integer(text))
        return *nCode >= 0 && *nCode <= nHighest ? std::optional<LONG>(static_cast<LONG>(*nCode)) : std::nullopt;
    return WordCode(words, text);
}

// The highest code each scale accepts as a number; any larger number is refused.
constexpr long kHighestStatus = 4;
constexpr long kHighestBusyStatus = 4;
constexpr long kHighestNoteColor = 4;
constexpr long kHighestSensitivity = 3;
constexpr long kHighestPercent = 100;
constexpr long kMostUrgentPriority = 5;

}  // namespace

std::optional<LONG> ParseCsvTaskStatus(std::string_view text)
{
    return CodeOrWord(kStatusWords, text, kHighestStatus);
}

std::optional<LONG> ParseCsvImportance(std::string_view text)
{
    // The highest importance code is kImportanceHigh (2), so "3" gives nothing.
    return CodeOrWord(kImportanceWords, text, kImportanceHigh);
}

std::optional<LONG> ParseCsvPriority(std::string_view text)
{
    // Text that is no number, such as "!" or "Hoch", reaches the importance word table; "!" gives
    // Low.
    const std::optional<long> nNumber = Integer(text);
    if (!nNumber)
        return WordCode(kImportanceWords, text);
    if (*nNumber > kMostUrgentPriority)
        return std::nullopt;
    // Traced through the checks: 6 is refused, -2 and 1 give Low, 4 and 5 give High, and 0, 2 and
    // 3 fall through to Normal.
    if (*nNumber < 0 || *nNumber == 1)
        return kImportanceLow;
    return *nNumber >= 4 ? kImportanceHigh : kImportanceNormal;
}

const char* CsvPriorityWord(LONG nImportance)
{
    // Indexed by the code itself, since kImportanceLow, kImportanceNormal and kImportanceHigh are
    // 0, 1 and 2. Any other code writes "Normal".
    constexpr const char* kWords[] = {"Low", "Normal", "High"};
    return nImportance >= 0 && nImportance < static_cast<LONG>(std::size(kWords)) ? kWords[nImportance]
                                                                                 : kWords[kImportanceNormal];
}

// A "Private" column of mail clients' calendar exports holds a flag: yes is private.
constexpr LONG kPrivateSensitivity = 2;
constexpr LONG kNormalSensitivity = 0;

std::optional<LONG> ParseCsvSensitivity(std::string_view text)
{
    if (const std::optional<LONG> nCode = CodeOrWord(kSensitivityWords, text, kHighestSensitivity))
        return nCode;
    // Numbers never reach the yes/no reading. "0" and "1" were already taken by CodeOrWord as
    // codes 0 (normal) and 1 (personal), and a number such as "5" that failed there stays refused
    // instead of being read as a flag. So only words like "Yes" or "False" become private (2) or
    // normal (0).
    const std::optional<bool> bPrivate = Integer(text) ? std::nullopt : ParseCsvYesNo(text);
    if (!bPrivate)
        return std::nullopt;
    return *bPrivate ? kPrivateSensitivity : kNormalSensitivity;
}

std::optional<LONG> ParseCsvPercent(std::string_view text)
{
    // One '%' is stripped, with blanks on either side of it: " 50 % " trims to "50 %", loses the
    // sign and trims again to "50". "50%%" keeps one '%' and is refused.
    std::string_view value = TrimmedCsvValue(text);
    if (value.ends_with('%'))
        value = TrimmedCsvValue(value.substr(0, value.size() - 1));
    const std::optional<long> nPercent = Integer(value);
    // Any text that is not a whole number, such as "12.5", gives nothing, as do negatives and
    // anything above 100.
    if (!nPercent || *nPercent < 0 || *nPercent > kHighestPercent)
        return std::nullopt;
    return static_cast<LONG>(*nPercent);
}

// The codes 0 to 4 are also accepted as plain numbers.
std::optional<LONG> ParseCsvNoteColor(std::string_view text)
{
    return CodeOrWord(kNoteColorWords, text, kHighestNoteColor);
}

std::optional<LONG> ParseCsvBusyStatus(std::string_view text)
{
    return CodeOrWord(kBusyStatusWords, text, kHighestBusyStatus);
}
