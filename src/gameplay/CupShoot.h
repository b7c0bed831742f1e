#pragma once

#include "gameplay/CupBase.h"

namespace QVBaseCore {

// The top view's shooting cup: fires ShootCount balls once tipped.
class CupShoot : public CupBase {
  public:
    static constexpr int kDefaultShootCount = 100;
    int ShootCount = kDefaultShootCount;

    BC_COMPONENT(CupShoot)
    void Reflect(eng::FieldVisitor& v) override;
    void BeginShoot() override;
};

}  // namespace QVBaseCore
