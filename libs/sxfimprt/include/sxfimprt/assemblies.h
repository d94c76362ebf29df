// The assemblies of an SXF file: composite curves (outlines of hatchings),
// composite figures and the sheet, each with its features in reading
// order, read through the library and kept by the converter context.
#pragma once

#include <sxfimprt/feature.h>

#include <common_lib/sxf_records.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sxfimprt {

class SxfConverter;

class SxfAssembly {
 public:
  explicit SxfAssembly(SxfConverter* context) : context(context) {}
  virtual ~SxfAssembly() = default;
  SxfAssembly(const SxfAssembly&) = delete;
  SxfAssembly& operator=(const SxfAssembly&) = delete;

  void append(std::unique_ptr<SxfFeature> feature);
  const std::vector<std::unique_ptr<SxfFeature>>& features() const { return features_; }
  size_t count() const { return features_.size(); }

  SxfConverter* const context;

 private:
  std::vector<std::unique_ptr<SxfFeature>> features_;
};

class CompositeCurveAssembly : public SxfAssembly {
 public:
  using SxfAssembly::SxfAssembly;
  sxf::CurveRecord record{};
  int32_t number = 0;
};

// The sheet and every composite figure: a name, the figure's kind (1 to 4;
// 0 for the sheet) and the map from SXF layer code to drawing layer.
class LayeredAssembly : public SxfAssembly {
 public:
  using SxfAssembly::SxfAssembly;
  std::string name;
  int32_t kind = 0;
  std::map<int32_t, int32_t> layer_map;
};

// The paper of a sheet record (millimetres, width then height).
void paper_size(const sxf::SheetRecord& sheet, double& width, double& height);

// Reads the composite curves, the composite figures and the sheet with
// their features into the context. 0, or the code of the first failure
// (30 to 38).
int read_assemblies(SxfConverter& conv);

}  // namespace sxfimprt
