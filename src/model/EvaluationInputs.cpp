/*
 * Hashes every project value an evaluation reads into one 64-bit number: the scalars, each
 * storey's height and pitch, the general-items slots that affect results, and each storey's plan
 * tables. All of these pass through one FNV-1a accumulator in a fixed order. The same values fed
 * in another order give another digest, so reordering or adding fields makes every digest taken
 * earlier stop matching. ResultsMatchProject recomputes the digest and compares it with the one
 * the results carry.
 */
#include "model/EvaluationInputs.h"

#include <algorithm>
#include <cstring>

#include "model/ProjectModel.h"

namespace clt {

namespace {

// FNV-1a over the bytes that carry the values.
class Digest {
 public:
  // Each byte is XORed into the state, which is then multiplied by the 64-bit FNV prime; uint64_t
  // arithmetic wraps modulo 2^64.
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
      h_ ^= b[i];
      h_ *= 1099511628211ULL;
    }
  }
  // The four bytes are hashed in the machine's byte order.
  void Int(int32_t v) { Bytes(&v, sizeof v); }
  // An 80-bit real holds its value in its first ten bytes; the rest is padding.
  void Real(long double v) { Bytes(&v, std::min<size_t>(10, sizeof v)); }
  // The length goes in first, so the texts "ab","c" and "a","bc" hash differently even though
  // their bytes run together the same.
  void Text(const std::string& s) {
    Int(static_cast<int32_t>(s.size()));
    Bytes(s.data(), s.size());
  }
  // The tables are 1-based: rows 1..n are hashed and element 0 never is, so stale rows past the
  // count change nothing.
  template <class Rec>
  void Rows(const Rec* first, int32_t count, int capacity) {
    // Clamping keeps a damaged count from reading past the table. The raw count is still hashed,
    // so with capacity 100 the counts 120 and 100 give different digests.
    const int n = std::clamp(count, 0, capacity);
    Int(count);
    for (int r = 1; r <= n; ++r) Bytes(&first[r], sizeof(Rec));
  }
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 14695981039346656037ULL;
};

}  // namespace

uint64_t EvaluationInputsDigest(const ProjectModel& m) {
  Digest d;
  d.Int(m.StoreyCount);
  d.Int(m.GridModule);
  d.Real(m.GroundFactorCg);
  d.Int(m.SoilType);
  d.Real(m.ZoneFactorZ);
  d.Int(m.SnowDepthCm);
  d.Int(m.PlanType);
  d.Real(m.MaxHeight);
  d.Real(m.EavesHeight);
  for (int s = 1; s <= kStoreys; ++s) {
    d.Real(m.StoreyHeight[s]);
    d.Real(m.RoofPitch[s]);
  }
  // The plan name, the planner's address and name, and the site enter no
  // result: renaming a project keeps its results.
  for (int slot = 1; slot <= kGeneralItemSlots; ++slot)
    if (slot != 2 && slot != 3 && slot != 4 && slot != 22) d.Text(m.GeneralItems[slot]);
  for (int s = 1; s <= kStoreys; ++s) {
    d.Rows(m.PostList[s].data(), m.PostCount[s], kPostRows);
    d.Rows(m.SlabRectList[s].data(), m.SlabRectCount[s], kSlabRectRows);
    d.Rows(m.RoofRectList[s].data(), m.RoofRectCount[s], kRoofRectRows);
    d.Rows(m.LiveLoadRectList[s].data(), m.LiveLoadRectCount[s], kLiveLoadRectRows);
    d.Rows(m.ShearBlockList[s].data(), m.ShearBlockCount[s], kShearBlockRows);
    for (int dir = 0; dir < kDirs; ++dir) {
      d.Rows(m.WallList[s][dir].data(), m.WallCount[s][dir], kWallRows);
      d.Rows(m.OpeningList[s][dir].data(), m.OpeningCount[s][dir], kOpeningRows);
      d.Rows(m.GableWallList[s][dir].data(), m.GableWallCount[s][dir], kGableWallRows);
      d.Rows(m.ExtSheathingList[s][dir].data(), m.ExtSheathingCount[s][dir], kSheathingRows);
      d.Rows(m.IntSheathingList[s][dir].data(), m.IntSheathingCount[s][dir], kSheathingRows);
      d.Rows(m.BraceList[s][dir].data(), m.BraceCount[s][dir], kSheathingRows);
      d.Rows(m.CltWallList[s][dir].data(), m.CltWallCount[s][dir], kSheathingRows);
    }
  }
  return d.Value();
}

bool ResultsMatchProject(const ProjectModel& m) {
  // The result is false while no evaluation has stored a digest since the last reset.
  return m.Results.InputsDigest && *m.Results.InputsDigest == EvaluationInputsDigest(m);
}

}  // namespace clt
