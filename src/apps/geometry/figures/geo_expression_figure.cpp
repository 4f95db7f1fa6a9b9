#include "apps/geometry/figures/geo_expression_figure.h"

#include <algorithm>
#include <new>

#include "algebra/kernel/cas_modes.h"
#include "algebra/text/expr_ref.h"
#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_measurement.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/mb_char.h"
#include "base/scope_exit.h"
#include "base/setup_flags.h"
#include "base/stream_errors.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr int kMsgInvalidSyntax = 345;
constexpr int kMsgInvalidMeasurement = 1668;
constexpr int kDigits12 = 12;

bool IsDigit(std::uint32_t c) {
    return c >= '0' && c <= '9';
}

MbString Wrapped(const MbString& inner) {
    MbString out("(");
    out.Append(inner);
    out.AppendCStr(")");
    return out;
}

const GeoMeasureFigure* AsMeasure(const OsRefHandle& h) {
    auto* f = static_cast<GeoFigure*>(h.Get());
    return f != nullptr && f->TypeCode() == GeoType::kMeasure
               ? dynamic_cast<const GeoMeasureFigure*>(f)
               : nullptr;
}

const GeoExpressionFigure* AsExpression(const OsRefHandle& h) {
    auto* f = static_cast<GeoFigure*>(h.Get());
    return f != nullptr && f->TypeCode() == GeoType::kExpression
               ? dynamic_cast<const GeoExpressionFigure*>(f)
               : nullptr;
}

GeoMeasurement* MeasurementOf(const GeoMeasureFigure& figure) {
    return figure.Measurement().Get();
}

bool HasCoordinates(const GeoMeasureFigure& figure) {
    GeoMeasurement* m = MeasurementOf(figure);
    return m != nullptr && m->IsPair();
}

// What one run contributes to the calculation.
MbString RunDisplay(const GeoExprRun& run) {
    if (const GeoMeasureFigure* measure = AsMeasure(run.figure); measure != nullptr) {
        const char suffix = run.Suffix();
        if (suffix == 0) return Wrapped(measure->ValueText12());
        if (HasCoordinates(*measure)) {
            BcdPoint p;
            GeoMeasurement* m = MeasurementOf(*measure);
            m->PairValue(p, m->Property());
            return Wrapped((suffix == 'X' ? p.x : p.y).BcdValToMbString(kDigits12));
        }
        MbString out = Wrapped(measure->ValueText12());
        const char letter[2] = {suffix, '\0'};
        out.AppendCStr(letter);
        return out;
    }
    if (const GeoExpressionFigure* expression = AsExpression(run.figure); expression != nullptr) {
        const MbString inner = expression->RunTexts();
        if (inner.ByteLength() == 0) return run.text;
        MbString out = Wrapped(inner);
        if (const char suffix = run.Suffix(); suffix != 0) {
            const char letter[2] = {suffix, '\0'};
            out.AppendCStr(letter);
        }
        return out;
    }
    return run.text;
}

}  // namespace

// --- runs ------------------------------------------------------------------------

char GeoExprRun::Suffix() const {
    if (!IsReference() || text.ByteLength() < 2) return 0;
    const char last = text.Text()[text.ByteLength() - 1];
    return last == 'X' || last == 'Y' ? last : 0;
}

MbString GeoExprRun::Name() const {
    if (!IsReference()) return MbString();
    const MbString name = text.MidFromBytePos(text.Text() + 1);
    return Suffix() != 0 ? name.Left(name.ByteLength() - 1) : name;
}

// --- the figure --------------------------------------------------------------------

GeoExpressionFigure::~GeoExpressionFigure() = default;

void GeoExpressionFigure::Write(DataOutStream& out) {
    GeoTextFigure::Write(out);
    const GeoExprRunList& runs = Runs();
    out.WriteU32(static_cast<std::uint32_t>(runs.size()));
    for (const GeoExprRun& run : runs) {
        if (out.HasError()) return;
        run.text.WriteTo(out);
        out.WriteU32(run.figure.IsSet() ? 1U : 0U);
        if (run.figure.IsSet()) GeoWriteFigureRef(out, run.figure);
    }
}

void GeoExpressionFigure::Read(DataInStream& in) {
    GeoTextFigure::Read(in);
    if (in.HasError()) return;
    GeoExprRunList& runs = MutableRuns();
    runs.clear();
    const std::uint32_t count = in.ReadU32();
    for (std::uint32_t i = 0; i < count && !in.HasError(); ++i) {
        GeoExprRun run;
        if (run.text.ReadFrom(in) != 0) return;
        const std::uint32_t hasFigure = in.ReadU32();
        if (in.HasError()) return;
        if (hasFigure > 1) {
            in.LatchError(kStreamErrUnknownData);
            return;
        }
        if (hasFigure == 1) {
            GeoReadFigureRef(in, run.figure);
            if (in.HasError()) return;
            const bool usable =
                AsMeasure(run.figure) != nullptr || AsExpression(run.figure) != nullptr;
            if (!usable || !run.IsReference()) {
                in.LatchError(kStreamErrUnknownData);
                return;
            }
        }
        runs.push_back(std::move(run));
    }
    if (in.HasError()) return;
    // A stored loop would hold its figures alive for ever and never end a
    // recompute: refuse it.
    std::vector<const GeoExpressionFigure*> visited{this};
    for (const GeoExprRun& run : runs) {
        const GeoExpressionFigure* other = AsExpression(run.figure);
        if (other == nullptr) continue;
        if (other == this || other->RefersToGuarded(GetLabel(), visited)) {
            runs.clear();
            in.LatchError(kStreamErrUnknownData);
            return;
        }
    }
}

void GeoExpressionFigure::InheritDeletion() {
    if ((flagsA_ & kGeoADeleteMark) != 0) return;
    for (const GeoExprRun& run : Runs()) {
        const auto* f = static_cast<const GeoFigure*>(run.figure.Get());
        if (f != nullptr && (f->FlagsA() & kGeoADeleteMark) != 0) {
            flagsA_ = static_cast<std::uint16_t>(flagsA_ | kGeoADeleteMark);
            return;
        }
    }
}

GeoFigure* GeoExpressionFigure::CopyInto(FigureList& list) {
    if (CopyMemo() != nullptr) return CopyMemo();
    auto* copy = new (std::nothrow) GeoMathTextFigure(Position(), *this);
    if (copy == nullptr) return nullptr;
    copy->GeoTextFigure::CopyFrom(*this);
    copy->SetFlagsA(static_cast<std::uint16_t>(copy->FlagsA() | 4));
    list.Append(copy);
    SetCopyMemo(copy);
    return copy;
}

void GeoExpressionFigure::CopyFrom(const GeoTextFigure& other) {
    if (&other == this) return;
    GeoTextFigure::CopyFrom(other);
    if (const auto* expression = dynamic_cast<const GeoExpressionFigure*>(&other);
        expression != nullptr) {
        valueText_ = expression->valueText_;
        MutableRuns() = expression->Runs();
    }
}

void GeoExpressionFigure::SaveValue() {
    undo_ = Runs();
    GeoTextFigure::SaveValue();
}

void GeoExpressionFigure::SwapValue() {
    std::swap(MutableRuns(), undo_);
    GeoTextFigure::SwapValue();
}

bool GeoExpressionFigure::Resolve(GeoExprRun& run, const FigureList& list, MbString& error) const {
    if (!run.IsReference()) return true;
    const MbString name = run.Name();
    const MbString own = GetLabel();
    bool found = false;
    if (name.ByteLength() > 0 && MbString::Equals(name, own) == 0) {
        for (GeoFigure* f : list.Visible()) {
            if (f == this ||
                (f->TypeCode() != GeoType::kMeasure && f->TypeCode() != GeoType::kExpression))
                continue;
            if (MbString::Equals(f->GetLabel(), name) == 0) continue;
            if (f->TypeCode() == GeoType::kExpression) {
                const auto* expression = dynamic_cast<const GeoExpressionFigure*>(f);
                if (expression == nullptr || expression->RefersTo(own)) continue;
            } else {
                const auto* measure = dynamic_cast<const GeoMeasureFigure*>(f);
                if (measure == nullptr) continue;
                if (HasCoordinates(*measure) && run.Suffix() == 0) continue;
            }
            run.figure.Assign(f);
            found = true;
            break;
        }
    }
    if (found) return true;
    error = MbString(OsMessageText(kMsgInvalidMeasurement));
    error.AppendCStr(" ");
    error.Append(run.text);
    return false;
}

int GeoExpressionFigure::SetText(const FigureList& list, const MbString& text, MbString& error) {
    error = MbString();
    MbString walked = text;
    walked.AppendCStr(" ");
    const std::size_t previous = current_;
    current_ = 1 - current_;
    GeoExprRunList& runs = MutableRuns();
    runs.clear();
    const auto fail = [&](int position) {
        runs.clear();
        current_ = previous;
        return position;
    };

    int characters = 0;
    for (const char* p = walked.Text(); *p != '\0'; p += MbNavCharWidth(p), ++characters) {
        const int width = MbNavCharWidth(p);
        const std::uint32_t c = walked.CharAt(p);
        GeoExprRun* run = runs.empty() ? nullptr : &runs.back();
        bool starts = run == nullptr || c == '@';
        if (!starts && run->IsReference()) {
            const bool letter = (c == 'X' || c == 'Y') && run->Suffix() == 0;
            starts = !IsDigit(c) && !letter;
        }
        if (starts) {
            if (run != nullptr && !Resolve(*run, list, error)) return fail(characters);
            runs.emplace_back();
        }
        const char character[3] = {p[0], width == 2 ? p[1] : '\0', '\0'};
        runs.back().text.AppendCStr(character);
    }
    // The appended blank only closed the last run: it is not the user's.
    if (runs.back().text.EqualsCStr(" ") != 0) {
        runs.pop_back();
    } else {
        MbString& last = runs.back().text;
        last = last.Left(last.ByteLength() - 1);
    }
    const MbString calculation = CalculationText();
    if (calculation.ByteLength() == 0) return -1;
    int code = 0;
    std::int32_t position = 0;
    const ExprRef parsed = ExprRef::ExprRefFromMbStringErr(calculation, &code, 0, &position, 1);
    if (code != 0) {
        error = MbString(OsMessageText(kMsgInvalidSyntax));
        return fail(static_cast<int>(position));
    }
    return -1;
}

MbString GeoExpressionFigure::RunTexts() const {
    MbString out;
    for (const GeoExprRun& run : Runs()) out.Append(RunDisplay(run));
    return out;
}

MbString GeoExpressionFigure::CalculationText() const {
    const MbString inner = RunTexts();
    if (inner.ByteLength() == 0) return MbString();
    MbString out("approx(");
    out.Append(inner);
    out.AppendCStr(")");
    return out;
}

MbString GeoExpressionFigure::PlainText() const {
    MbString out;
    for (const GeoExprRun& run : Runs()) out.Append(run.text);
    return out;
}

bool GeoExpressionFigure::RefersTo(const MbString& label) const {
    std::vector<const GeoExpressionFigure*> visited;
    return RefersToGuarded(label, visited);
}

bool GeoExpressionFigure::RefersToGuarded(const MbString& label,
                                          std::vector<const GeoExpressionFigure*>& visited) const {
    if (MbString::Equals(GetLabel(), label) != 0) return true;
    if (std::find(visited.begin(), visited.end(), this) != visited.end()) return true;
    visited.push_back(this);
    for (const GeoExprRun& run : Runs()) {
        const GeoExpressionFigure* other = AsExpression(run.figure);
        if (other != nullptr && other->RefersToGuarded(label, visited)) return true;
    }
    return false;
}

void GeoExpressionFigure::Evaluate() {
    const GeoFigureFormatScope format(*this);
    valueText_ = MbString();
    const MbString calculation = CalculationText();
    MbString value;
    if (calculation.ByteLength() > 0) {
        int code = 0;
        ExprRef result;
        {
            const int savedUnit = CasGetAngleMode();
            const ScopeExit restoreUnit([savedUnit] { CasSetAngleMode(savedUnit); });
            CasSetAngleMode(OsGetFlag39Mode());
            result = ExprRef::ExprRefFromMbStringErr(calculation, &code, 1, nullptr, 1);
        }
        if (code != 0) {
            value = MbString(OsMessageText(OsErrorMessageId(code)));
        } else {
            result.FormatText(value);
        }
    }
    valueText_ = GetLabelText();
    valueText_.Append(value);
}

}  // namespace tl
