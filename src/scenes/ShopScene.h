#pragma once
// The store: the rods page with the twenty rod tiles, the free-coins page with the video entry,
// their tabs, the balance and the back button.
namespace bc {
class Scene;
}

namespace brine {
void buildShopScene(bc::Scene& scene);
}  // namespace brine
