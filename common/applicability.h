// The published ranges of application of the methods, and the check of a
// hull and its speeds against them. The user's copy of the ranges, with their
// sources, is docs/applicability.md (the data file docs/data/applicability.md).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace common {

// Appends printf-formatted text to a check's table, however long it is.
void append(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Holtrop and Mennen resistance and propulsion: J. Holtrop, "A statistical
// re-analysis of resistance and propulsion data", International Shipbuilding
// Progress 31 (1984), approximate limits of the data sample. L is the
// waterline length, T the mean draught.
struct ShipTypeRange {
    const char* shipType;
    float FnMax;
    float CPmin, CPmax;
    float LBmin, LBmax;
    float BTmin, BTmax;
};
constexpr int shipTypeCount = 5;
extern const ShipTypeRange holtropMennenRanges[shipTypeCount];

// Wageningen B-series: polynomials of M.W.C. Oosterveld and P. van Oossanen,
// International Shipbuilding Progress 22 (1975), fitted over the pitch ratios
// of the tested models; the models as listed by G. Kuiper, "The Wageningen
// Propeller Series", MARIN 92-001 (1992).
constexpr float bSeriesPDmin = 0.5f, bSeriesPDmax = 1.4f;
struct BSeriesModels {
    int Z;                // blade number
    int count;            // tested blade-area ratios of that blade number
    float AEA0[5];        // in ascending order
};
constexpr int bSeriesBladeNumbers = 6;
extern const BSeriesModels bSeriesModels[bSeriesBladeNumbers];

// The form of a hull and its speeds as a method computes them.
struct HullForm {
    float CP;  // prismatic coefficient
    float LB;  // L/B
    float BT;  // B/T, T the mean draught
    // L / volume^(1/3), for the volumetric Froude number of each speed; 0
    // when the volume is not known (no speed is then judged planing).
    float slenderness = 0;
};
// L/B and B/T, each rounded to single precision.
HullForm hullForm(float L, float B, float T, float CP);

struct CheckedSpeed {
    std::string label;  // how the speed is named in the table ("12.000 kn")
    float Fn;
    // Where label is empty: the speed in unit, written with decimals
    // ("%.3f unit") only when its line is written.
    double value = 0;
    const char* unit = "";
    int decimals = 3;
};

// L / volume^(1/3), rounded to single precision; 0 (not known) when L or
// the volume is not above 0 or the ratio is not finite.
float slenderness(float L, float volume);
// The volumetric Froude number V / sqrt(g volume^(1/3)) = Fn sqrt(L / volume^(1/3)).
double volumetricFroude(float Fn, float slenderness);
// Above this volumetric Froude number a hull planes: its lift comes from the
// dynamic pressure on its bottom, and no displacement method holds.
constexpr float planingFnV = 2.5f;

// A check's table for the terminal and whether everything lay inside.
struct RangeCheck {
    std::string text;
    bool inside = true;
    bool notPhysical = false;  // a value no ship or propeller has
};

// The verdict a line of a check's table gives, from the best to the worst.
enum class LineVerdict { Inside, Unreliable, AboveSample, Outside, NotPhysical };
// The verdict a line of the IMO criteria gives, judged apart: the first
// line that gives one, unless a later line fails.
enum class ImoLineVerdict { None, Meets, Fails, NotApplicable };

// A line of a table as a reason: no leading or trailing blanks, runs of
// blanks as one.
std::string collapsedLine(std::string_view line);

// A check's lines as it writes them, each with its verdict: the table, when
// it is kept, and the worst verdict of the lines with the first line that
// gives it (blanks collapsed). A line is formatted only when it is kept or
// gives the reason, so that a verdict alone costs little more than the
// comparisons.
class CheckLines {
public:
    explicit CheckLines(bool keepTable) : keepTable_(keepTable) {}
    // printf-formatted text of one or more lines; a reason is its first line.
    void line(LineVerdict v, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // Text as it stands.
    void text(LineVerdict v, std::string_view text);
    // A line of the IMO criteria, its verdict kept apart from the others.
    void imoLine(ImoLineVerdict v, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // Whether a line of this verdict is written or read: otherwise its text
    // need not be made.
    bool wanted(LineVerdict v) const { return keepTable_ || v > worst_; }
    bool wanted(ImoLineVerdict v) const { return keepTable_ || decides(v); }

    const std::string& table() const { return table_; }
    std::string takeTable() { return std::move(table_); }
    LineVerdict worst() const { return worst_; }
    const std::string& reason() const { return reason_; }
    ImoLineVerdict imo() const { return imo_; }
    const std::string& imoReason() const { return imoReason_; }

private:
    bool decides(ImoLineVerdict v) const {
        return v != ImoLineVerdict::None && imo_ != ImoLineVerdict::Fails &&
               (imo_ == ImoLineVerdict::None || v == ImoLineVerdict::Fails);
    }
    bool keepTable_;
    std::string table_;
    LineVerdict worst_ = LineVerdict::Inside;
    std::string reason_;
    ImoLineVerdict imo_ = ImoLineVerdict::None;
    std::string imoReason_;
};

// CP, L/B and B/T against the range of every ship type, the ship types the
// hull fits, and each speed's Fn against the largest Fn max of those types.
// Inside when the hull fits a type and every speed is inside.
RangeCheck checkHullForm(const HullForm& hull, const CheckedSpeed* speeds, int speedCount);
// The same, its lines into lines (the RangeCheck's text left empty).
RangeCheck checkHullForm(const HullForm& hull, const CheckedSpeed* speeds, int speedCount, CheckLines& lines);

// Blade number and blade-area ratio against the tested B-series models:
// inside when Z is one of 2 to 7 and AE/A0 lies between the smallest and the
// largest tested ratio of that Z (the polynomials interpolate there).
RangeCheck checkBSeriesPropeller(float Z, float AEA0);
RangeCheck checkBSeriesPropeller(float Z, float AEA0, CheckLines& lines);

// A pitch ratio against the pitch ratios of the tested models.
RangeCheck checkBSeriesPitch(float PD);
RangeCheck checkBSeriesPitch(float PD, CheckLines& lines);

// The word of the table for a verdict.
inline const char* verdict(bool inside) { return inside ? "inside" : "outside"; }

// The value column of a check line: x with its decimals in width, fixed
// ('f') or with an exponent ('e'), or "no value" there where x is infinite
// or not a number (its verdict is outside).
struct ValueText {
    char text[64];
};
ValueText valueText(double x, int width, int decimals, char conversion = 'f');

// Speeds above the sample. The largest Fn max of the ship types is 0.45; the
// 1984 re-analysis computes the wave resistance of faster ships by its
// high-speed formula from Fn 0.55 and interpolates linearly between the
// low-speed form at Fn 0.40 and the high-speed form at Fn 0.55. The
// high-speed formula is taken up to Fn 1.0 (the project's limit).
constexpr float sampleFnMax = 0.45f;
constexpr float highSpeedFn = 0.55f;
constexpr float highSpeedFnMax = 1.0f;

enum class SpeedVerdict { Inside, Outside, Interpolated, HighSpeed, NotPhysical, BeyondHighSpeed, Planing };
// The verdict of a speed's line: above the sample for the two bands of the
// high-speed formulas, outside beyond them and planing.
LineVerdict speedLineVerdict(SpeedVerdict v);
// The last text of a speed's line: "inside", "outside", "above the sample,
// interpolated", "above the sample, high-speed formulas", "not physical",
// "beyond the high-speed formulas", "planing: outside any displacement method".
const char* speedVerdictText(SpeedVerdict v);
// A speed's verdict: not physical when Fn is not above 0 (or not a number);
// planing when the volumetric Froude number FnV (0: not known) is above 2.5;
// above 0.45 by its band whatever the hull, beyond Fn 1.0 past the high-speed
// formulas; else inside when the hull fits a type whose Fn max it does not
// exceed.
SpeedVerdict speedVerdict(float Fn, float FnMaxOfFittedTypes, double FnV = 0);

// The manoeuvring regressions: the hull forms and speeds of the merchant
// displacement ships they were fitted to. The papers' data tables are not
// among the project's sources; the limits are the project's judgement
// (docs/applicability.md says why).
struct ManoeuvringRange {
    const char* method;
    float CBmin, CBmax;
    float LBmin, LBmax;
    float BTmin, BTmax;
    float FnMax;
};
constexpr int manoeuvringMethodCount = 2;
// Clarke, Gedling and Hine's derivatives; Lyster and Knights' turning circle.
extern const ManoeuvringRange manoeuvringRanges[manoeuvringMethodCount];

struct ManoeuvringHull {
    float CB;
    float LB;   // L/B
    float BT;   // B/T, T the mean draught
    float Fn;   // on L
    double FnV;  // volumetric Froude number
};
// CB, L/B, B/T and Fn against the range of each regression, and the planing
// limit: inside when every value lies inside every range.
RangeCheck checkManoeuvringHull(const ManoeuvringHull& hull);
RangeCheck checkManoeuvringHull(const ManoeuvringHull& hull, CheckLines& lines);

// The propulsion factors of the Holtrop and Mennen method against the
// values ships have (the project's judgement from published trials and
// model tests, docs/applicability.md): wake fraction w, thrust deduction t,
// hull efficiency etaH and relative rotative efficiency etaR.
struct FactorRange {
    const char* symbol;
    float lo, hi;
};
extern const FactorRange wakeFractionRange, thrustDeductionRange, hullEfficiencyRange, rotativeEfficiencyRange;
// The smallest and the largest value of a factor over the speeds against its
// range: one line, "inside" or "outside".
RangeCheck checkFactor(const FactorRange& r, float lo, float hi);
RangeCheck checkFactor(const FactorRange& r, float lo, float hi, CheckLines& lines);

// Physical validity: values no ship, water or propeller has. Each rule says
// why, in the words of the check.
enum class Physical {
    Positive,          // lengths, draughts, volumes, speeds, diameters: above 0
    NonNegative,       // areas that may be absent: 0 or more
    Coefficient,       // form coefficients: above 0, at most 1
    BladeAreaRatio,    // AE/A0: above 0, at most 2
    FlowFraction,      // wake and thrust deduction fractions: below 1
    WaterDensity,      // kg/m3: 900 to 1100
    WaterDensityTonnes,// t/m3: 0.9 to 1.1
    WaterViscosity,    // m2/s: 0.5e-6 to 2.5e-6
    DepthRatio,        // water depth over draught: above 1
    BladeCount,        // a whole number from 2 to 12
    PropellerCount,    // a whole number from 1 to 6
    RudderAngle,       // degrees: not 0, at most 90 either way
    Finite,            // a quantity of either sign: a finite number
    LengthPosition,    // % of L from amidships: at most 100 either way
    DesignMargin,      // a fraction of the resistance: above -1, at most 1
    SternShape,        // stern shape coefficient: at most 100 either way
    Any,               // an integer code or a line not used: every value has a meaning
};
struct PhysicalValue {
    std::string name;  // as the user knows it: "TF (IN line 1, value 4)"
    float value;
    const char* unit;  // "" for a ratio
    Physical rule;
    // A value of an input file is named from its list only when it is not
    // physical (no text made for the values that are): its symbol, read and
    // place in the read, and the list's way of naming them.
    std::string (*where)(const char* symbol, int read, int value) = nullptr;
    const char* symbol = "";
    int read = 0, place = 0;

    std::string named() const { return where ? where(symbol, read, place) : name; }
};
// Why the value means nothing ("TF = -3 m: not above 0; a draught, length or
// speed must be greater than 0"), or empty when it is physical.
std::string notPhysical(const PhysicalValue& v);
// The reasons of every value that is not physical, in the order given.
std::vector<std::string> notPhysical(const std::vector<PhysicalValue>& values);
// The physical validity of a check's table: "<indent><heading>: every value
// is physical", or ": not physical" and each reason two blanks further in;
// whether every value is physical.
bool physicalSection(const std::vector<PhysicalValue>& values, CheckLines& lines, const char* heading,
                     const char* indent);
// Whether the value breaks its rule, without naming it.
bool isNotPhysical(float value, Physical rule);

// Results that are not finite numbers, named: each quantity with where it
// occurs ("RW at 18.000 kn"); summarised per quantity in the order first met.
struct NamedResult {
    std::string quantity;
    std::string where;  // "18.000 kn", or "" for a single value
    float value;
};
// "RW, RT at 8 speeds from 18.000 kn; S" or empty when every value is finite.
std::string notFinite(const std::vector<NamedResult>& results);
// The lines of a result file that hold a field written as not finite ("NaN",
// "Infinity"): "resist.dat lines 1 to 5", or empty.
std::string notFiniteLines(std::string_view fileName, std::string_view bytes);

// Turning ability, IMO Resolution MSC.137(76), Standards for ship
// manoeuvrability (2002): for ships of 100 m or more, the advance at most
// 4.5 and the tactical diameter at most 5 ship lengths (between
// perpendiculars), in the turning test at 35 degrees of rudder (or the
// largest permissible).
constexpr float imoMinimumLength = 100.0f;  // m
constexpr float imoAdvanceMax = 4.5f;       // ship lengths
constexpr float imoTacticalDiameterMax = 5.0f;
constexpr float imoRudderAngle = 35.0f;  // degrees, of the turning test

// The standard's other criteria: initial turning ability (10 degrees of
// rudder: at most 2.5 ship lengths run by the time the heading has changed
// by 10 degrees) and the first and second overshoot angles of the 10/10 and
// the first of the 20/20 zig-zag test, the limits depending on L/V in
// seconds (L between perpendiculars). The rudder moves at 2.32 degrees per
// second, the standard's mean rate of the steering gear.
constexpr float imoInitialTurningMax = 2.5f;  // ship lengths
constexpr float imoRudderRate = 2.32f;        // degrees per second
// Overshoot limit in degrees at L/V: a below L/V 10 s, b from 30 s, linear
// between (a + (b - a)(L/V - 10) / 20).
double imoFirstOvershoot10Max(double LbyV);
double imoSecondOvershoot10Max(double LbyV);
constexpr float imoFirstOvershoot20Max = 25.0f;

// The linear stability criterion C is the difference of two products of the
// regression derivatives. With a relative scatter s of each derivative (one
// standard deviation, independent), C scatters by sigma = s sqrt of the sum
// of the squared terms dC/dX X; the sign of C is wrong with the probability
// Phi(-|C| / sigma). The verdict is unreliable where that risk exceeds 5 %.
constexpr float stabilityDerivativeScatter = 0.1f;
constexpr float stabilityRisk = 0.05f;
// Phi(-|C| / sigma): the probability that the sign of C is wrong.
double wrongSignRisk(double C, double sigma);
// The ratio |C| / larger product at which the risk is 5 % when the two
// products scatter alike by s sqrt 2 (every derivative by s), the
// threshold as a ratio: about 0.29 at s = 0.1.
double stabilityRatioAtRisk();

// A number rounded to whole units with its thousands set apart by a blank,
// as a message shows it: 4812.4 is "4 812".
std::string groupedThousands(double x);

// The external factors, the diagrams of hcexfact and their ranges.
struct DiagramRange {
    const char* quantity;  // as the check names it
    float lo, hi;
    const char* note;      // what the diagram is and what happens outside it
};
extern const DiagramRange waveLengthRange;     // L of the wave speed-loss diagram, m
extern const DiagramRange seaStateRange;       // hw, its abscissa
extern const DiagramRange blockCoefficientRange;  // Cb of the block-coefficient factor
extern const DiagramRange headingRange;        // |mu| of the heading factor, degrees
extern const DiagramRange windDirectionRange;  // psi, degrees
extern const DiagramRange windHeightRange;     // z2 of the wind profile, m
extern const DiagramRange depthRatioRange;     // h/T of the shallow-water increment
// Lackenby's shallow-water speed loss dv/v = 0.1242 (Am/h^2 - 0.05) + 1 -
// sqrt(tanh(g h / v^2)), the first term from Am/h^2 = 0.05 on; the measure
// the shallow-water increment is judged by (v in m/s, Am in m2, h in m).
double lackenbySpeedLoss(float Am, float h, double v);
// The shallow-water loss x of the method is reliable where its resistance
// factor (1 + x)^3 lies within this fraction of the one of Lackenby's loss.
constexpr float shallowWaterFactorTolerance = 0.1f;
constexpr int windShipTypes = 11;

// The verdict of a value against a diagram's range: "inside" or "outside".
RangeCheck checkDiagram(const DiagramRange& r, float value);
RangeCheck checkDiagram(const DiagramRange& r, float value, CheckLines& lines);

}  // namespace common
