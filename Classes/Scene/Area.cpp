// Area: the basic position, id and z-order shared by every kind of walkable area.
#include "Classes/Scene/Area.h"

engine::Vec2 Area::getBasicPosition() const {
    return basicPosition_;
}

void Area::setBasicPosition(const engine::Vec2& position) {
    basicPosition_ = position;
}

int Area::getAreaId() const {
    return areaId_;
}

void Area::setAreaId(int areaId) {
    areaId_ = areaId;
}

int Area::getZOrder() const {
    return zOrder_;
}

void Area::setZOrder(int zOrder) {
    zOrder_ = zOrder;
}
