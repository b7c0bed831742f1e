#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/SingleBehaviour.h"
#include "data/ResLoadAsyn.h"
#include "data/ResType.h"
#include "engine/assets/Asset.h"
#include "engine/scene/Routine.h"

namespace QVBaseCore {

// Loads templates from the built-in resources by path and hands every caller its own
// instance, one frame later at the earliest. Each request has a resource key
// (kind x 1000 + child id); a key's asset is read once per run and cached, and requests for a
// key whose load is in flight are merged into that load.
class ResourceManager : public SingleBehaviour<ResourceManager> {
  public:
    BC_COMPONENT(ResourceManager)

    static int Key(ResType rtype, int childEnumType) {
        return static_cast<int>(rtype) * 1000 + childEnumType;
    }

    // Starts LoadPrefabAsnyromRes on this component and returns at once.
    void Load(const std::string& path, ResType rtype, int childEnumType, std::any userdata,
              ResLoadCallback callBack);
    // The loading routine of one request. A missing asset ends it with the error
    // "加载资源失败，请检查路径<path>" and no callback; the key's waiting list is dropped with it,
    // so a later request for the key reports the same error.
    eng::Routine LoadPrefabAsnyromRes(std::string path, ResType rtype, int childEnumType,
                                      std::any userdata, ResLoadCallback callBack);

  private:
    std::map<int, std::shared_ptr<eng::Asset>> ResResObjs;
    std::map<int, std::vector<ResLoadAsyn>> ResLoadGroupCall;
};

}  // namespace QVBaseCore
