/*
 * Presents one data file document's sweeps as a TLinearSimulator. Update either copies the
 * document's S matrix at each frequency, or, when the document asks for interpolation and has more
 * than two points, resamples each matrix element onto a uniform grid sized by the project's
 * settings. GetS rebuilds only while the node is marked changed. Y and the S renormalised to the
 * display reference are derived lazily from S, each with an out-of-date flag that Update sets and
 * a remembered error. The document is either bound in the constructor, as a registered dependent,
 * or looked up by name when first needed; DetachSource forgets it.
 */
#include "datafile/file_data_simulator.h"

#include <algorithm>
#include <new>

#include "datafile/interpolation.h"
#include "depgraph/node_functions.h"
#include "netmath/conversions.h"
#include "platform/fp_errors.h"

namespace {

std::function<void(bool)>& BusyIndicator() {
  // One indicator shared by every simulator; an empty function means no indicator.
  static std::function<void(bool)> indicator;
  return indicator;
}

// The project's limits; a corrupt project file must not size the arrays.
int ClampedPoints(int points) {
  // Values below kMinPoints become 2 and values above 100000 are cut. For example, 0 gives 2 and
  // 1000000000 gives 100000.
  return std::clamp(points, KInterpSettings::kMinPoints, 100000);
}

}  // namespace

KFileDataSimulator::KFileDataSimulator(const std::string& documentName)
    : TLinearSimulator(kPrefix + documentName) {
  // Both marks are set so that the first GetS builds the arrays.
  MarkChanged(kMarkChanged | kMarkCreated);
}

KFileDataSimulator::KFileDataSimulator(KFileDataDocument& document)
    : TLinearSimulator(kPrefix + document.GetName()), document_(&document) {
  // The destructor removes the registration again.
  document.AddDependent(*this);
  MarkChanged(kMarkChanged | kMarkCreated);
}

KFileDataSimulator::~KFileDataSimulator() {
  if (document_ != nullptr) document_->RemoveDependent(*this);
}

void KFileDataSimulator::SetBusyIndicator(std::function<void(bool)> indicator) {
  BusyIndicator() = std::move(indicator);
}

std::string KFileDataSimulator::DocumentName() const {
  const std::string& name = GetName();
  // Only the first colon splits the name: "FIL:a:b" gives "a:b", and a name with no colon is
  // returned whole.
  const auto colon = name.find(':');
  return colon == std::string::npos ? name : name.substr(colon + 1);
}

void KFileDataSimulator::ForEachSource(TBiGraphNodeFunctionObject& fn) {
  if (document_ != nullptr) fn(*document_);
}

bool KFileDataSimulator::DetachSource(TBiGraphNode& source) {
  if (&source != document_) return false;
  // Once the document is detached, FindDocument looks it up again by name.
  document_ = nullptr;
  return true;
}

KFileDataDocument* KFileDataSimulator::FindDocument() {
  if (document_ == nullptr) {
    // The result is null when no source has that name or the source is not a data file document; a
    // found document is kept.
    document_ = dynamic_cast<KFileDataDocument*>(LookupSource(DocumentName(), false));
  }
  return document_;
}

const KSMatrixArray* KFileDataSimulator::GetS() {
  // The marks are cleared only when Update succeeds, so a missing document or an exception makes
  // the next call try again.
  if (IsChanged()) return Update();
  return &s_;
}

const KSMatrixArray* KFileDataSimulator::Update() {
  KFileDataDocument* document = FindDocument();
  if (document == nullptr) {
    SetError(3, "Cannot find document '" + DocumentName() + "'");
    return nullptr;
  }
  const int n = document->PortCount();  // load failures pass to the caller
  const int count = document->PointCount();
  // A file with two points or fewer is always copied as it is, even when it asks for
  // interpolation.
  const bool interpolate = document->UseInterpolation() && count > 2;
  // Without settings, 200 points are used. For example, 51 points read with a setting of 400 give
  // m = 400.
  const int m = interpolate ? ClampedPoints(settings_ ? settings_->points : 200) : count;
  s_.Shape(m, n);
  // With no ports the frequency list stays empty, so FrequencyCount reports 0. Both arrays are
  // indexed from 1 here.
  frequencies_.Resize(static_cast<unsigned>(n > 0 ? m : 0));
  // Y and the display S now come from the old S and must be rebuilt.
  yOutOfDate_ = true;
  displayOutOfDate_ = true;
  if (n > 0 && !interpolate) {
    const auto un = static_cast<unsigned>(n);
    // Each point holds n by n elements, row by row, at offset (i-1)*n+(j-1), the same layout
    // Interpolate uses.
    const std::size_t elements = std::size_t{un} * un;
    for (int k = 1; k <= count; ++k) {
      frequencies_[static_cast<unsigned>(k)] = document->FrequencyAt(k);
      const std::complex<double>* e = document->SMatrixAt(k);
      complex* s = s_.Elements(k);
      for (std::size_t x = 0; x < elements; ++x)
        s[x] = complex(e[x]);
    }
  } else if (n > 0) {
    if (BusyIndicator()) BusyIndicator()(true);
    try {
      Interpolate(*document, n, count, m);
    } catch (const TBaseException& e) {
      SetError(3, std::string("Error in Interpolation -> ") + e.what());
      if (BusyIndicator()) BusyIndicator()(false);
      throw;
    }
    if (BusyIndicator()) BusyIndicator()(false);
  }
  ClearMarks(kMarkChanged | kMarkCreated);
  return &s_;
}

void KFileDataSimulator::Interpolate(KFileDataDocument& document, int n, int count,
                                     int outputCount) {
  const auto points = static_cast<std::size_t>(count);
  std::vector<double> x(points);
  for (std::size_t k = 0; k < points; ++k)
    x[k] = document.FrequencyAt(static_cast<int>(k + 1));
  // The grid spans the first to the last frequency read. For example, 1 and 3 with 5 points give
  // 1, 1.5, 2, 2.5, 3.
  const std::vector<double> grid = UniformGrid(x.front(), x.back(), outputCount);
  for (int k = 1; k <= outputCount; ++k) {
    frequencies_[static_cast<unsigned>(k)] = grid[static_cast<std::size_t>(k - 1)];
  }
  const int window = settings_ ? settings_->window : 8;
  std::vector<complex> y(points);
  std::vector<complex> out;
  const auto un = static_cast<unsigned>(n);
  quill::fp::Guarded([&] {
    // Each matrix element is gathered across all input points, interpolated onto the grid, and
    // written into every output point.
    for (unsigned i = 1; i <= un; ++i) {
      for (unsigned j = 1; j <= un; ++j) {
        const std::size_t offset = (i - 1) * un + (j - 1);
        for (std::size_t k = 0; k < points; ++k) {
          y[k] = complex(document.SMatrixAt(static_cast<int>(k + 1))[offset]);
        }
        InterpolateElement(x, y, grid, out, window);
        for (int k = 1; k <= outputCount; ++k)
          s_.Elements(k)[offset] = out[static_cast<std::size_t>(k - 1)];
      }
    }
  });
}

const KYMatrixArray* KFileDataSimulator::GetY() {
  const KSMatrixArray* s = GetS();
  // A failed conversion is remembered until S changes, like a good one.
  if (!yOutOfDate_) return yError_.empty() ? &y_ : nullptr;
  // With no S, nothing is remembered as up to date, so the conversion is tried again on the next
  // call.
  if (s == nullptr || s->Empty()) return nullptr;
  yError_.clear();
  try {
    const int count = s->Count();
    y_.Shape(count, static_cast<int>(s->Ports()));
    quill::fp::Guarded([&] {
      SMatrix from(s->Ports());
      YMatrix to(s->Ports());
      for (int k = 1; k <= count; ++k) {
        s->Get(k, from);
        SToY(from, kReferenceImpedance50, to);
        y_.Set(k, to);
      }
    });
  } catch (const std::bad_alloc& e) {
    SetError(4, e.what());
    return nullptr;
  } catch (const TBaseException& e) {
    yError_ = std::string("Error in Y-Parameter conversion -> ") + e.what();
    yOutOfDate_ = false;
    return nullptr;
  } catch (...) {
    return nullptr;
  }
  yOutOfDate_ = false;
  return &y_;
}

int KFileDataSimulator::FrequencyCount() {
  // GetS runs first so that the frequency list is current.
  return GetS() == nullptr ? 0 : static_cast<int>(frequencies_.Length());
}

double KFileDataSimulator::FrequencyAt(int i) {
  // The index is 1-based; an index out of range gives 0.0.
  if (GetS() == nullptr || i < 1 || i > static_cast<int>(frequencies_.Length())) return 0.0;
  return frequencies_[static_cast<unsigned>(i)];
}

const KSMatrixArray* KFileDataSimulator::GetDisplayS() {
  const KSMatrixArray* s = GetS();
  KFileDataDocument* document = FindDocument();
  // With the default display reference, the plain S is returned and nothing is copied.
  if (s == nullptr || document == nullptr || document->DisplayReference().IsDefault()) return s;
  if (!displayOutOfDate_) return displayError_.empty() ? &displayS_ : nullptr;
  // The flag is cleared before the work, so a failure from ForPorts or from the renormalisation is
  // remembered until the next Update.
  displayOutOfDate_ = false;
  displayError_.clear();
  const auto n = static_cast<int>(s->Ports());
  // When the reference cannot be applied to n ports, the result is null and displayError_ holds
  // the reason.
  const auto ports = document->DisplayReference().ForPorts(n, &displayError_);
  if (!ports) return nullptr;
  KComplexVector to(static_cast<unsigned>(n));
  for (unsigned i = 1; i <= static_cast<unsigned>(n); ++i)
    to[i] = complex((*ports)[i - 1]);
  displayS_.Shape(s->Count(), n);
  try {
    quill::fp::Guarded([&] {
      SMatrix point;
      SMatrix renormalised;
      for (int k = 1; k <= s->Count(); ++k) {
        s->Get(k, point);
        RenormalizeS(point, nullptr, &to, renormalised);
        displayS_.Set(k, renormalised);
      }
    });
  } catch (const TEvalError& e) {
    displayError_ = "Error in renormalisation to the display reference -> " + e.Message();
    return nullptr;
  }
  return &displayS_;
}

// Without a document, ports are paired as adjacent.
KPortPairing KFileDataSimulator::PortPairing() {
  const KFileDataDocument* document = FindDocument();
  return document != nullptr ? document->PortPairing() : kPairAdjacent;
}

const std::vector<KNoiseRecord>* KFileDataSimulator::GetNoise() {
  KFileDataDocument* document = FindDocument();
  return document != nullptr ? &document->Noise() : nullptr;
}

double KFileDataSimulator::NoiseReference() {
  const KFileDataDocument* document = FindDocument();
  // The noise reference is the first port's impedance when the display reference is applied to two
  // ports; it is 50 when there is no document or no result.
  if (document == nullptr) return 50.0;
  const auto ports = document->DisplayReference().ForPorts(2, nullptr);
  return ports ? ports->front() : 50.0;
}
