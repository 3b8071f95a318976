// IndexList, the vertex numbers of a polygon: the same numbers as a std::vector<int32_t> under
// every operation that the readers and writers of polygons use, across the step from the
// numbers held in place to the heap and back through copies and moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "mesh/index_list.h"

namespace velmora::mesh {
namespace {

std::vector<int32_t> Numbers(const IndexList& l) { return {l.begin(), l.end()}; }

TEST(IndexList, FollowsAVectorThroughRandomOperations) {
  std::mt19937 random(7);
  std::vector<int32_t> model[2];
  IndexList list[2];
  for (int step = 0; step < 20000; ++step) {
    const int a = static_cast<int>(random() % 2), b = 1 - a;
    const int32_t v = static_cast<int32_t>(random() % 1000) - 10;
    switch (random() % 8) {
      case 0:
      case 1:
      case 2:
        model[a].push_back(v);
        list[a].push_back(v);
        break;
      case 3: {
        const std::size_t n = random() % 16;
        model[a].resize(n);
        list[a].resize(n);
        break;
      }
      case 4:
        model[a] = model[b];
        list[a] = list[b];
        break;
      case 5:
        model[a] = std::move(model[b]);
        list[a] = std::move(list[b]);
        model[b].clear();  // a moved-from vector is only valid; the list is empty
        break;
      case 6:
        std::reverse(model[a].begin(), model[a].end());
        std::reverse(list[a].begin(), list[a].end());
        break;
      default:
        if (!model[a].empty()) {
          const std::size_t n = random() % model[a].size();
          model[a][n] = v;
          list[a][n] = v;
        }
        break;
    }
    for (int n : {0, 1}) {
      ASSERT_EQ(Numbers(list[n]), model[n]) << "step " << step;
      ASSERT_EQ(list[n].size(), model[n].size());
      ASSERT_EQ(list[n].empty(), model[n].empty());
      ASSERT_GE(list[n].capacity(), list[n].size());
    }
    ASSERT_EQ(list[0] == list[1], model[0] == model[1]);
  }
}

TEST(IndexList, ConstructsCopiesAndComparesOnBothSidesOfTheInlineLimit) {
  const std::vector<int32_t> shortRow{4, 5, 6};
  std::vector<int32_t> longRow;
  for (int32_t v = 0; v < 40; ++v) longRow.push_back(v * 3);
  for (const std::vector<int32_t>& row : {shortRow, longRow}) {
    const IndexList list = row;  // from a vector, as the tests and the file rows build them
    EXPECT_EQ(list, row);
    EXPECT_EQ(list.data(), &list[0]);
    IndexList copy(list);
    EXPECT_EQ(copy, list);
    EXPECT_NE(copy.data(), list.data());
    IndexList moved(std::move(copy));
    EXPECT_EQ(moved, row);
    EXPECT_TRUE(copy.empty());
    copy.push_back(9);  // a moved-from list takes new numbers
    EXPECT_EQ(copy, (std::vector<int32_t>{9}));
    const IndexList& same = moved;
    moved = same;  // self-assignment keeps the numbers
    EXPECT_EQ(moved, row);
    moved = {1, 2};
    EXPECT_EQ(moved, (std::vector<int32_t>{1, 2}));
    moved.resize(4);
    EXPECT_EQ(moved, (std::vector<int32_t>{1, 2, 0, 0}));
    moved.clear();
    EXPECT_TRUE(moved.empty());
  }
  // Up to six numbers, as from marching cubes, stay inside the list.
  IndexList six{1, 2, 3, 4, 5, 6};
  EXPECT_EQ(six.capacity(), IndexList::kInline);
  six.push_back(7);
  EXPECT_GT(six.capacity(), IndexList::kInline);
  EXPECT_EQ(six, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace
}  // namespace velmora::mesh
