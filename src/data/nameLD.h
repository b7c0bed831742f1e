#pragma once

#include <vector>

#include "data/ConfigItemBase.h"
#include "data/nameModel.h"

namespace QVBaseCore {

// Maps the JSON rows of a name table (keys id, name) onto records; logs and skips bad rows.
void MapNameRows(const std::vector<nlohmann::json>& data, const std::string& assetName,
                 std::vector<nameModel>& out);

// The rival names of the leaderboard (text asset "name").
class nameLD : public ConfigItemBase<nameLD> {
  public:
    static constexpr const char* ClassName = "nameLD";

    void StartLoad() override;
    // A row chosen uniformly at random; a row with no name when the table is empty.
    nameModel GetRandomName() const;
    size_t Count() const { return _models.size(); }
    // Every row, in the table's order.
    const std::vector<nameModel>& Rows() const { return _models; }

  private:
    friend class ConfigItemBase<nameLD>;
    nameLD() = default;
    std::vector<nameModel> _models;
};

}  // namespace QVBaseCore
