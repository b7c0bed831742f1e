#pragma once

#include <vector>

#include "data/ConfigItemBase.h"
#include "data/plusweightModel.h"
#include "engine/scene/Engine.h"

namespace QVBaseCore {

// A table of weighted bonus rows. T names its asset (T::ClassName) and the value of the row an
// empty table yields (T::NeutralValue), so a broken text still gives callers a harmless row.
template <class T>
class WeightTable : public ConfigItemBase<T> {
  public:
    std::vector<plusweightModel> _models;

    void StartLoad() override {
        ConfigItemBase<T>::StartLoad();
        MapWeightRows(this->_data, ConfigItemBase<T>::AssetName(), _models);
    }
    plusweightModel GetRandomModel() const {
        return DrawWeighted(_models, eng::Engine::Current().random())
            .value_or(plusweightModel{0, T::NeutralValue, 0});
    }
};

}  // namespace QVBaseCore
