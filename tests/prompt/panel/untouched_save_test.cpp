// A save that nobody touched gives back exactly the values that the host gave, or it is refused with a
// message and changes nothing. Checked over generated parameters and values, which one open panel takes in
// turn.

#include <algorithm>
#include <functional>
#include <random>

#include "support/prompt/panel_fixture.h"

using namespace host;

namespace {

// A value text, and what it says.
struct Sample {
    // Kept as written, since a save must give back the same text: 1234.50 here and Date( 2007, 3,
    // 9 ) beside Date( 2007, 03, 09 ) are different texts even where their keys are equal.
    std::wstring text;
    bool valid;  // of its type's form, and a value that exists
    // Booleans and strings leave it at 0; IsValid() never compares their keys.
    double key;  // orders the numbers, dates and times, and places them against the limits
};

// The limits are used only where Case::limited is set, and the generator sets that for neither
// booleans nor strings, whose minimum and maximum stay empty.
struct TypeSamples {
    TzReportVariableValueType type;
    std::vector<Sample> samples;
    Sample minimum, maximum;  // of the limits, where the type has any
};

// clang-format off
const TypeSamples kNumbers = {tzRVNumber, {
    {L"-1234.5", true, -1234.5}, {L"0.25", true, 0.25}, {L"3.14159", true, 3.14159}, {L"1e3", true, 1000},
    {L"1234.50", true, 1234.5}, {L"3000", true, 3000}, {L"", false, 0}},
    {L"-2000", true, -2000}, {L"2000", true, 2000}};
// Copies from kNumbers, so it has to stay below it: objects of one file are initialized in the
// order of their definitions.
const TypeSamples kAmounts = {tzRVCurrency, kNumbers.samples, kNumbers.minimum, kNumbers.maximum};
const TypeSamples kBooleans = {tzRVBoolean, {
    {L"True", true, 0}, {L"False", true, 0}, {L"true", true, 0}, {L"FALSE", true, 0}, {L"maybe", false, 0}}, {}, {}};
const TypeSamples kStrings = {tzRVString, {
    {L"Bergen", true, 0}, {L"oN", true, 0}, {L"", true, 0}, {L"a b", true, 0}, {L"Z\u00FCrich", true, 0}}, {}, {}};
// Stands in for kStrings when a case has the mask. It is not in kTypes, so a masked case still
// points at kStrings and reaches these through Generator::SamplesOf().
const TypeSamples kMaskedStrings = {tzRVString, {
    {L"KX-2048", true, 0}, {L"AB-1234", true, 0}, {L"kx-2048", false, 0}, {L"AB-12", false, 0}}, {}, {}};
// The key is year * 10000 + month * 100 + day, so 9 March 2007 is 20070309. The dates of 1500 and
// 2024 are valid in themselves but lie outside the limits, so a limited case may refuse them.
const TypeSamples kDates = {tzRVDate, {
    {L"Date( 2007, 3, 9 )", true, 20070309}, {L"Date( 2007, 03, 09 )", true, 20070309},
    {L"date(2007,3,9)", true, 20070309}, {L"  DATE ( 2008 , 1 , 1 )  ", true, 20080101},
    {L"Date( 1500, 6, 1 )", true, 15000601}, {L"Date( 2024, 2, 29 )", true, 20240229},
    {L"Date( 2001, 12, 31 )", true, 20011231},
    {L"Date( 67560, 3, 9 )", false, 0}, {L"Date( 2007, 65539, 9 )", false, 0},
    {L"Date( 2007, 3, 9.7 )", false, 0}, {L"Date( 2007, 3, 9 5 )", false, 0},
    {L"Date( 2007, 3, 9 ) 8:30", false, 0}, {L"Date( 2007, 2, 30 )", false, 0}, {L"x", false, 0},
    {L"Date( 2007, 3 )", false, 0}, {L"Date( -1, 3, 9 )", false, 0}},
    {L"Date( 2000, 1, 1 )", true, 20000101}, {L"Date( 2010, 12, 31 )", true, 20101231}};
// The key is hour * 10000 + minute * 100 + second: 8:05:00 gives 80500, which lies between the
// limits 10000 and 200000, while 23:59:59 gives 235959 and lies beyond them.
const TypeSamples kTimes = {tzRVTime, {
    {L"Time( 8, 5, 0 )", true, 80500}, {L"Time( 08, 05, 00 )", true, 80500}, {L"TIME ( 1, 2, 3 )", true, 10203},
    {L"time(23,59,59)", true, 235959}, {L"Time( 12, 0, 0 )", true, 120000},
    {L"Time( 65544, 30, 0 )", false, 0}, {L"Time( 12, 0, 0.5 )", false, 0}, {L"Time( 24, 0, 0 )", false, 0},
    {L"8:30", false, 0}, {L"Time( 8, 30 )", false, 0}},
    {L"Time( 1, 0, 0 )", true, 10000}, {L"Time( 20, 0, 0 )", true, 200000}};
// The key joins the date key and a six-digit time key: 20070309 and 140500 give 20070309140500.
// That is too large for 32 bits, but a double holds whole numbers of this size exactly.
const TypeSamples kDateTimes = {tzRVDateTime, {
    {L"DateTime( 2007, 3, 9, 14, 5, 0 )", true, 20070309140500.0},
    {L"datetime(2007,03,09,14,05,00)", true, 20070309140500.0},
    {L" DateTime( 1500, 6, 1, 12, 30, 0 )", true, 15000601123000.0},
    {L"DateTime( 2008, 1, 1, 0, 0, 0 )", true, 20080101000000.0},
    {L"DateTime( 2007, 3, 9, 14 30, 5, 0 )", false, 0}, {L"DateTime( 2007, 3, 9, 14, 5, 0 ) x", false, 0},
    {L"Date( 2007, 3, 9 )", false, 0}, {L"DateTime( 2007, 3, 9, 25, 0, 0 )", false, 0}},
    {L"DateTime( 2000, 1, 1, 0, 0, 0 )", true, 20000101000000.0},
    {L"DateTime( 2010, 12, 31, 23, 59, 59 )", true, 20101231235959.0}};
// clang-format on

const TypeSamples* const kTypes[] = {&kNumbers, &kAmounts, &kBooleans, &kStrings,
                                     &kDates,   &kTimes,   &kDateTimes};

// When isNull is set, Build() and IsValid() look at nothing else here.
struct GivenSingle {
    Sample sample;
    std::wstring description;
    bool descriptionOnly = false;
    bool isNull = false;
};

// An open end may still carry a text, even an invalid one. Build() hands it to the panel all the
// same, but IsValid() does not judge it.
struct GivenBound {
    GivenSingle value;
    bool included = true;
    bool open = false;
};

// isRange decides which half counts; the other half keeps its defaults and is not read by Build()
// or IsValid().
struct GivenValue {
    bool isRange = false;
    GivenSingle single;       // of a single value
    GivenBound lower, upper;  // of a range
};

using GivenValues = std::vector<GivenValue>;

GivenValue AsSingle(GivenSingle value) {
    GivenValue given;
    given.single = std::move(value);
    return given;
}

GivenValue AsRange(GivenBound lower, GivenBound upper) {
    GivenValue given;
    given.isRange = true;
    given.lower = std::move(lower);
    given.upper = std::move(upper);
    return given;
}

GivenValue NullValue() {
    GivenValue given;
    given.single.isNull = true;
    return given;
}

// What the host would hand over, plus what is done to the window before the save. Not every
// combination makes sense: IsWellFormed() holds the rules, and both Generator and Simpler() pass
// their cases through it.
struct Case {
    const TypeSamples* type;
    bool discrete = true;
    bool ranges = false;
    bool multiple = false;
    bool nullable = false;
    bool masked = false;
    bool limited = false;
    GivenValues current, defaults, pickList;
    bool reopen = false;  // a fresh window on the parameter before anything else
    int visits = 0;       // clicks on "Pick from defaults"
};

ComPtr<SingleValue> Build(const GivenSingle& given) {
    return given.isNull ? Null() : Single(given.sample.text, given.description, given.descriptionOnly);
}

// The empty texts given to Range() do not matter, as both ends are replaced right after.
ComPtr<ISReportParameterValue> Build(const GivenValue& given) {
    if (!given.isRange)
        return Build(given.single);
    ComPtr<RangeValue> range = Range(L"", L"");
    range->lower = {Build(given.lower.value), given.lower.included, given.lower.open};
    range->upper = {Build(given.upper.value), given.upper.included, given.upper.open};
    return range;
}

ValueList Build(const GivenValues& given) {
    ValueList values;
    for (const GivenValue& value : given)
        values.push_back(Build(value));
    return values;
}

// A limited case needs a type that has limits, because the texts are taken from its samples; for a
// boolean they would be empty.
ParameterInfo InfoOf(const Case& c) {
    ParameterInfo info = {.type = c.type->type,
                          .discrete = c.discrete,
                          .ranges = c.ranges,
                          .multiple = c.multiple,
                          .nullable = c.nullable,
                          .editMask = c.masked ? L">LL-0000" : L""};
    if (c.limited)
        info.limits = Limits{c.type->minimum.text, c.type->maximum.text};
    if (!c.pickList.empty())
        info.pickListName = L"list";
    return info;
}

std::wstring Describe(const Case& c) {
    // Indexed by the value of the type's enumerator, so the order has to follow
    // TzReportVariableValueType and not kTypes, which puts strings before dates.
    static const wchar_t* const kTypeNames[] = {L"number", L"currency",  L"boolean", L"date",
                                                L"time",   L"date-time", L"string"};
    std::wstring text = kTypeNames[c.type->type];
    text += c.discrete && c.ranges ? L", single values and ranges"
            : c.ranges             ? L", ranges"
                                   : L", single values";
    for (const auto& [flag, name] :
         {std::pair(c.multiple, L", many"), std::pair(c.nullable, L", nullable"),
          std::pair(c.masked, L", mask >LL-0000"), std::pair(c.limited, L", limits")})
        text += flag ? name : L"";
    // Writes values in the same form that Outcome() compares, so a failure message can be matched
    // against the case by eye. Empty lists are left out.
    const auto list = [&](const wchar_t* name, const GivenValues& values) {
        if (!values.empty()) {
            text += L"\n  ";
            text += name;
            for (const std::wstring& value : Whole(Build(values)))
                text += L" {" + value + L"}";
        }
    };
    list(L"current:", c.current);
    list(L"defaults:", c.defaults);
    list(L"pick list:", c.pickList);
    if (c.reopen)
        text += L"\n  in a fresh window";
    if (c.visits > 0)
        text += L"\n  clicks on \"Pick from defaults\": " + std::to_wstring(c.visits);
    return text;
}

// Whether the panel must take the value: it holds a value of its type, within the limits.
bool IsValid(const Case& c, const GivenSingle& value) {
    if (value.isNull)
        return c.nullable;
    // Limits include their ends and bind only types with an order. With the limits -2000 and 2000,
    // the number 1e3 passes and 3000 does not, though both are sound texts.
    const bool isOrdered = c.type->type != tzRVBoolean && c.type->type != tzRVString;
    return value.sample.valid &&
           (!c.limited || !isOrdered ||
            (c.type->minimum.key <= value.sample.key && value.sample.key <= c.type->maximum.key));
}

bool IsValid(const Case& c, const GivenValue& value) {
    if (!value.isRange)
        return IsValid(c, value.single);
    const GivenBound& lower = value.lower;
    const GivenBound& upper = value.upper;
    if ((!lower.open && !IsValid(c, lower.value)) || (!upper.open && !IsValid(c, upper.value)))
        return false;
    // With one end open there is nothing to compare the other with. Two boolean ends need no order
    // either.
    if (lower.open || upper.open || c.type->type == tzRVBoolean)
        return true;
    // Strings compare by character code, so "Bergen" to "oN" is in order but "a b" to "Bergen" is
    // not, as capitals come first. The other types compare by key, so two spellings of one date
    // make a valid range. Whether the ends are included plays no part.
    return c.type->type == tzRVString ? lower.value.sample.text <= upper.value.sample.text
                                      : lower.value.sample.key <= upper.value.sample.key;
}

// What the panel shows of a default of a parameter that takes ranges only: a range from it to it.
GivenValue RangeOf(const GivenSingle& value) {
    // The bounds take their defaults, included and not open, so a default of 0.25 becomes the
    // range from 0.25 to 0.25 with both ends in it.
    return AsRange({value}, {value});
}

// When mustSave is false, both a save of exactly these values and a proper refusal are accepted.
struct Expectation {
    GivenValues values;  // what a save gives back
    bool mustSave;       // a refusal would be a fault
};

Expectation Expected(const Case& c) {
    if (!c.current.empty()) {
        // A parameter with many values has to save its untouched list even when some value in it
        // is invalid. One with a single value may refuse unless everything it was given is valid.
        const bool valid = std::ranges::all_of(c.current, [&](const GivenValue& v) { return IsValid(c, v); });
        return {c.current, c.multiple || valid};
    }
    // Without current values, the defaults of a parameter with many values are not expected to be
    // saved: either nothing comes back or the save is refused.
    if (c.multiple)
        return {{}, false};
    // Only the first default counts. IsWellFormed() guarantees that there is one when a parameter
    // without many values has no current value; at() would throw otherwise.
    const GivenValue& first = c.defaults.at(0);
    const GivenValue shown = c.discrete || first.isRange ? first : RangeOf(first.single);
    return {{shown}, IsValid(c, shown)};
}

// One parameter takes one value of each kind that it supports, a single value first.
bool IsWellFormed(const Case& c) {
    const auto supported = [&](const GivenValue& value) { return value.isRange ? c.ranges : c.discrete; };
    // Looser than the rule for current values: a parameter that takes ranges only may have a
    // single default, which Expected() turns into a range.
    const auto supportedDefault = [&](const GivenValue& value) { return !value.isRange || c.ranges; };
    const auto isNull = [](const GivenValue& value) { return !value.isRange && value.single.isNull; };
    if (!std::ranges::all_of(c.current, supported) || !std::ranges::all_of(c.defaults, supportedDefault))
        return false;
    if (std::ranges::any_of(c.defaults, isNull) || (!c.nullable && std::ranges::any_of(c.current, isNull)))
        return false;
    if (c.multiple)
        return true;
    // With neither a value nor a default, Expected() would have nothing to tell.
    if (c.current.empty())
        return !c.defaults.empty();
    // Two values pass only as a single one followed by a range, and the single one must not be
    // null. Two singles, or the range first, are turned down.
    const bool singleThenRange =
        c.current.size() == 2 && !c.current[0].isRange && c.current[1].isRange && !isNull(c.current[0]);
    return c.current.size() == 1 || singleThenRange;
}

class Generator {
public:
    // Draws again until the case obeys IsWellFormed(), so a change to Draw() cannot let a
    // senseless case through, though one that yields no well-formed cases would loop forever.
    Case Next() {
        Case c;
        do {
            c = Draw();
        } while (!IsWellFormed(c));
        return c;
    }

private:
    bool Chance(double p) { return std::bernoulli_distribution(p)(m_random); }
    // Both ends are included, which is why callers that index a container pass its size minus one.
    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }
    template <class T>
    const T& OneOf(const std::vector<T>& items) {
        return items[Between(0, static_cast<int>(items.size()) - 1)];
    }

    const TypeSamples& SamplesOf(const Case& c) const { return c.masked ? kMaskedStrings : *c.type; }

    GivenSingle DrawSingle(const Case& c) {
        // The empty description stands twice, so that half of the draws have none.
        static const std::vector<std::wstring> kDescriptions = {L"", L"", L"D", L"a Friday"};
        return {OneOf(SamplesOf(c).samples), OneOf(kDescriptions), Chance(0.25)};
    }

    GivenValue DrawValue(const Case& c, bool isRange) {
        // An open end often holds no text.
        const auto bound = [&] {
            GivenBound given{DrawSingle(c), Chance(0.75), Chance(0.15)};
            // Marked as valid although no type but the string takes an empty text; as the end is
            // open, its validity is not asked for.
            if (given.open && Chance(0.5))
                given.value.sample = {L"", true, 0};
            return given;
        };
        return isRange ? AsRange(bound(), bound()) : AsSingle(DrawSingle(c));
    }

    GivenValue DrawSupportedValue(const Case& c) {
        // With both kinds allowed, either is equally likely; otherwise c.ranges alone tells which
        // one it is.
        return DrawValue(c, c.discrete && c.ranges ? Chance(0.5) : c.ranges);
    }

    Case Draw() {
        Case c;
        c.type = kTypes[Between(0, std::size(kTypes) - 1)];
        // 0 stands for single values only, 1 for ranges only and 2 for both, so at least one kind
        // is supported in each case.
        const int kinds = Between(0, 2);
        c.discrete = kinds != 1;
        c.ranges = kinds != 0;
        c.multiple = Chance(0.3);
        c.nullable = Chance(0.25);
        c.masked = c.type->type == tzRVString && Chance(0.25);
        c.limited = c.type->type != tzRVBoolean && c.type->type != tzRVString && Chance(0.25);
        if (Chance(0.3)) {
            for (int count = Between(1, 3); count > 0; --count)
                c.pickList.push_back(AsSingle(DrawSingle(c)));
        }
        if (Chance(0.35)) {
            for (int count = Between(1, 2); count > 0; --count)
                c.defaults.push_back(DrawValue(c, c.ranges && Chance(0.5)));
        }
        // Many values may be none to three. Otherwise there is one value, or null, or a single
        // value with a range; where there are defaults, the branch with the empty body sometimes
        // leaves the current values empty, so that the first default is what gets saved.
        if (c.multiple) {
            for (int count = Between(0, 3); count > 0; --count)
                c.current.push_back(c.nullable && Chance(0.15) ? NullValue() : DrawSupportedValue(c));
        } else if (c.nullable && Chance(0.15)) {
            c.current.push_back(NullValue());
        } else if (!c.defaults.empty() && Chance(0.3)) {
        } else if (c.discrete && c.ranges && Chance(0.3)) {
            c.current = {DrawValue(c, false), DrawValue(c, true)};
        } else {
            c.current.push_back(DrawSupportedValue(c));
        }
        // Clicks are drawn only where there is something to pick from; Outcome() still checks that
        // the button can be clicked.
        const bool canVisit = IsCalendarTypeOf(c) && (!c.pickList.empty() || !c.defaults.empty());
        c.visits = canVisit ? Between(0, 2) : 0;
        c.reopen = Chance(0.15);
        return c;
    }

    static bool IsCalendarTypeOf(const Case& c) {
        return c.type->type == tzRVDate || c.type->type == tzRVTime || c.type->type == tzRVDateTime;
    }

    // The seed is fixed and each test makes its own generator, so a case number from a failure
    // names the same case on the next run, and the runs of 40 repeat the first 40 cases of the run
    // of 150.
    std::mt19937 m_random{20270103};
};

// Each a little simpler than the case.
std::vector<Case> Simpler(const Case& c) {
    std::vector<Case> simpler;
    // A change returns false when it had no effect. Such a copy must not be offered: it would fail
    // just as the case did, and the search for the smallest case would never end.
    const auto add = [&](const std::function<bool(Case&)>& change) {
        Case next = c;
        if (change(next) && IsWellFormed(next))
            simpler.push_back(std::move(next));
    };
    // Whether it held something.
    const auto clear = []<class T>(T& member) { return std::exchange(member, T()) != T(); };
    add([&](Case& s) { return clear(s.visits); });
    add([&](Case& s) { return clear(s.reopen); });
    add([&](Case& s) { return clear(s.limited); });
    for (GivenValues Case::*list : {&Case::pickList, &Case::defaults, &Case::current}) {
        // Each removal works on a fresh copy of the case, so the index stays valid though the
        // lists shrink. Removals that break the rules, such as taking away the only value where
        // there are no defaults, are dropped by add().
        for (size_t index = 0; index < (c.*list).size(); ++index) {
            add([&](Case& s) {
                (s.*list).erase((s.*list).begin() + index);
                return true;
            });
        }
    }
    add([&](Case& s) { return clear(s.multiple); });
    add([&](Case& s) { return clear(s.nullable); });
    // Only when both kinds are allowed can one be taken away; removing the last would leave no
    // value that fits.
    if (c.discrete && c.ranges) {
        add([&](Case& s) { return clear(s.discrete); });
        add([&](Case& s) { return clear(s.ranges); });
    }
    const auto plain = [&](GivenSingle& value) {
        // A plain | rather than ||, because both members have to be cleared; || would stop after
        // the first that held something.
        return clear(value.description) | clear(value.descriptionOnly);
    };
    for (size_t index = 0; index < c.current.size(); ++index) {
        add([&](Case& s) {
            GivenValue& value = s.current[index];
            return plain(value.single) | plain(value.lower.value) | plain(value.upper.value);
        });
    }
    return simpler;
}

class UntouchedSave : public PanelFixture {
protected:
    // Empty when the save kept its promise, else what it did.
    std::wstring Outcome(const Case& c) {
        const ValueList current = Build(c.current);
        SetParameter(InfoOf(c),
                     {.defaults = Build(c.defaults), .pickList = Build(c.pickList), .current = current});
        if (c.reopen)
            Reopen();
        for (int click = 0; click < c.visits; ++click) {
            if (m_user.IsShown(IDC_PICK_FROM_DEFAULTS) && m_user.IsEnabled(IDC_PICK_FROM_DEFAULTS))
                m_user.Click(IDC_PICK_FROM_DEFAULTS);
        }
        // Read before the save, so that these are the host's texts even if the save should alter
        // the value objects themselves.
        const Texts before = Whole(current);
        const HRESULT result = m_control->SaveChanges();
        const Texts after = Whole(m_parameter->current->items);
        const Texts messages = m_boxes.TakeTexts();

        const Expectation expected = Expected(c);
        const auto join = [](const Texts& texts) {
            std::wstring joined;
            for (const std::wstring& text : texts)
                joined += L" {" + text + L"}";
            return joined;
        };
        // A success must give the expected texts and show no message box.
        if (result == S_OK) {
            if (after != Whole(Build(expected.values)))
                return L"saved" + join(after) + L" in place of" + join(Whole(Build(expected.values)));
            return messages.empty() ? L"" : L"saved, but said" + join(messages);
        }
        // E_FAIL is the one accepted form of refusal; any other code breaks the promise, whatever
        // the values are.
        if (result != E_FAIL)
            return L"answered " + std::to_wstring(result);
        if (after != before)
            return L"refused, and left" + join(after);
        // A refusal needs exactly one message, and that with a text.
        if (messages.size() != 1 || messages[0].empty())
            return L"refused, and said" + join(messages);
        return expected.mustSave ? L"refused a value that is sound:" + join(messages) : L"";
    }

    // Stops at the first case that breaks it, and shows its simplest form that still does.
    void ExpectEachCaseKeepsThePromise(int cases) {
        // The panel is opened once, as a date, and each case then replaces the parameter in it, so
        // whatever one case leaves behind in the window is there for the next.
        Open({.type = tzRVDate});
        Generator generator;
        for (int run = 0; run < cases; ++run) {
            Case failing = generator.Next();
            std::wstring why = Outcome(failing);
            if (why.empty())
                continue;

            // Takes the first simpler case that still fails and starts over from it, until none of
            // its simpler forms fails. The reason may change on the way, so it is kept together
            // with the case.
            for (bool simplified = true; simplified;) {
                simplified = false;
                for (const Case& simpler : Simpler(failing)) {
                    if (std::wstring simplerWhy = Outcome(simpler); !simplerWhy.empty()) {
                        failing = simpler;
                        why = std::move(simplerWhy);
                        simplified = true;
                        break;
                    }
                }
            }
            // FAIL() returns from this function, so later cases are not run.
            FAIL() << "case " << run << ", at its smallest:\n  " << Describe(failing) << "\n  " << why;
        }
    }
};

using GermanUntouchedSave = UntouchedSave;
using JapaneseUntouchedSave = UntouchedSave;

TEST_F(UntouchedSave, GivesBackWhatCameOrIsRefused) {
    ExpectEachCaseKeepsThePromise(150);
}

// Numbers are shown in the user's form, and dates in the user's pickers.
TEST_F(GermanUntouchedSave, GivesBackWhatCameOrIsRefused) {
    ExpectEachCaseKeepsThePromise(40);
}

TEST_F(JapaneseUntouchedSave, GivesBackWhatCameOrIsRefused) {
    ExpectEachCaseKeepsThePromise(40);
}

}  // namespace
