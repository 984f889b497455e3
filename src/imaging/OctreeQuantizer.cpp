#include "imaging/OctreeQuantizer.h"

#include <array>
#include <cstdint>

namespace snapzel {
namespace {

constexpr int kDepth = 8;

struct Node {
  uint64_t red = 0, green = 0, blue = 0, count = 0;
  std::array<int32_t, 8> child{};  // 0 = none (the root, index 0, is nobody's child)
  int32_t nextReducible = -1;
  uint8_t childCount = 0;
  bool leaf = false;
};

class Octree {
 public:
  explicit Octree(int maxColors) : maxColors_(maxColors) {
    reducible_.fill(-1);
    nodes_.reserve(4096);
    NewNode(0);
  }

  void Add(Pixel color, uint64_t weight) {
    const unsigned r = PixelRed(color), g = PixelGreen(color), b = PixelBlue(color);
    int32_t n = 0;
    for (int level = 0; level < kDepth && !nodes_[size_t(n)].leaf; ++level) {
      const int shift = kDepth - 1 - level;
      const unsigned i = (((r >> shift) & 1) << 2) | (((g >> shift) & 1) << 1) | ((b >> shift) & 1);
      int32_t c = nodes_[size_t(n)].child[i];
      if (!c) {
        c = NewNode(level + 1);
        nodes_[size_t(n)].child[i] = c;
        ++nodes_[size_t(n)].childCount;
      }
      n = c;
    }
    Node& leaf = nodes_[size_t(n)];
    leaf.red += uint64_t{r} * weight;
    leaf.green += uint64_t{g} * weight;
    leaf.blue += uint64_t{b} * weight;
    leaf.count += weight;
    while (leafCount_ > maxColors_) Reduce();
  }

  std::vector<Pixel> Colors() const {
    std::vector<Pixel> out;
    Collect(0, out);
    return out;
  }

 private:
  int32_t NewNode(int level) {
    const int32_t index = static_cast<int32_t>(nodes_.size());
    nodes_.emplace_back();
    if (level == kDepth) {
      nodes_.back().leaf = true;
      ++leafCount_;
    } else {
      nodes_.back().nextReducible = reducible_[size_t(level)];
      reducible_[size_t(level)] = index;
    }
    return index;
  }

  // Merges the children of the deepest node added last into that node.
  void Reduce() {
    int level = kDepth - 1;
    while (level > 0 && reducible_[size_t(level)] < 0) --level;
    const int32_t n = reducible_[size_t(level)];
    if (n < 0) return;
    Node& node = nodes_[size_t(n)];
    reducible_[size_t(level)] = node.nextReducible;
    for (int32_t& c : node.child) {
      if (!c) continue;
      const Node& child = nodes_[size_t(c)];
      node.red += child.red;
      node.green += child.green;
      node.blue += child.blue;
      node.count += child.count;
      c = 0;
    }
    leafCount_ -= node.childCount - 1;
    node.childCount = 0;
    node.leaf = true;
  }

  void Collect(int32_t n, std::vector<Pixel>& out) const {
    const Node& node = nodes_[size_t(n)];
    if (node.leaf) {
      if (node.count) {
        auto avg = [&](uint64_t sum) { return static_cast<uint8_t>((sum + node.count / 2) / node.count); };
        out.push_back(MakePixel(avg(node.red), avg(node.green), avg(node.blue)));
      }
      return;
    }
    for (int32_t c : node.child)
      if (c) Collect(c, out);
  }

  std::vector<Node> nodes_;
  std::array<int32_t, kDepth> reducible_{};
  int leafCount_ = 0;
  int maxColors_;
};

}  // namespace

std::vector<Pixel> OctreeQuantize(const Bitmap32& image, int maxColors) {
  Octree tree(maxColors < 1 ? 1 : maxColors);
  // Runs of one colour, common in screenshots, go into the tree at once.
  for (int y = 0; y < image.height(); ++y) {
    const Pixel* p = image.row(y);
    const int w = image.width();
    for (int x = 0; x < w;) {
      const Pixel c = p[x] & 0x00FFFFFFu;
      int run = 1;
      while (x + run < w && (p[x + run] & 0x00FFFFFFu) == c) ++run;
      tree.Add(c, uint64_t(run));
      x += run;
    }
  }
  return tree.Colors();
}

}  // namespace snapzel
