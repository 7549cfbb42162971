#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"

class MuTong;

// Reads a tap on a barrel: a charged barrel gives its power to the front
// launcher bubble, an uncharged one offers its charge for sale.
class MuTong2 : public eng::Component {
public:
    std::int32_t mutongindex = 0;  // the barrel's number
    eng::Ref<MuTong> mutong;
    eng::Ref<eng::Node> lizifly;  // particles shown while the barrel is charged

    void Update() override;

private:
    bool TapAllowed() const;  // nothing moves on the board and the level has started
};
