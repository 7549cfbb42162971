#include "level/BubbleObj.h"

#include "engine/Engine.h"

// What a removed bubble sets off: its power, its covers, the spider, the dye
// and the boss. They stand empty until the powers, covers and boss work fills
// them; the removal already calls each one where it belongs.

// powers
void BubbleObj::checkSkill() {
    // A power's effect is what ends its bubble; until the effects exist the
    // bubble simply goes, so that "-Remove" empties and the fall check runs.
    const int a = KindValue("attributes");
    if ((a >= 10 && a <= 13) || skillhuo || skillmu || skilldian || skillbing) eng::Destroy(node());
}
void BubbleObj::SwitchAniMax(eng::Node*, const std::string&, bool) {}
void BubbleObj::FXELFIN(bool) {}

// covers, spiders, dye, dust and under-layers
void BubbleObj::Ranse(const std::string&) {}
void BubbleObj::PlayRemoveCloud() {}
void BubbleObj::PlayRemoveGanran() {}
void BubbleObj::ReturnYaping() {}
void BubbleObj::diandian() {}
void BubbleObj::AddMofaball(std::int32_t) {}
void BubbleObj::SwitchZhiZhu(eng::Node*, const std::string&) {}

// boss
void BubbleObj::CheckBoosCutHp(std::int32_t) {}
