// Planet: the planet of the main screen as the scene holds it: the main view and its fever copy,
// the tap timelines of both, the walkable areas of the current area map (all of them and those not
// yet handed to a resident) and the grid where residents line up during a fever.
#pragma once

#include "Classes/Scene/Area.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/timeline/ActionTimeline.h"

#include <string>
#include <vector>

class Planet : public engine::Ref {
public:
    // Which view is shown.
    enum kMainMode {
        kMainModeNormal = 1,
        kMainModeFever = 2,
    };
    using AreaList = std::vector<engine::RefPtr<Area>>;
    using FeverRow = std::vector<engine::Vec2>;
    using FeverPoints = std::vector<FeverRow>;

    static Planet* create();

    virtual engine::Node* getCsb() const;
    virtual void setCsb(engine::Node* view);
    virtual engine::Node* getCsbFever() const;
    virtual void setCsbFever(engine::Node* feverView);
    virtual engine::ActionTimeline* getPlanetTapAction() const;
    virtual void setPlanetTapAction(engine::ActionTimeline* timeline);
    virtual engine::ActionTimeline* getFeverPlanetTapAction() const;
    virtual void setFeverPlanetTapAction(engine::ActionTimeline* timeline);
    // The list getters return copies; the setters replace the list.
    virtual AreaList getAreas() const;
    virtual FeverPoints getFeverPoints() const;
    virtual void setFeverPoints(const FeverPoints& points);
    virtual AreaList getVacantAreas() const;
    virtual void setVacantAreas(const AreaList& areas);

    // Shows the main view (mode 1) or the fever view (mode 2) with its star fountain; any other
    // mode changes nothing.
    void show(int mode);
    // Loads the object group "areas" of a TMX area map: one rectangle per object, in file order,
    // centred 684 units up in the planet view's space. Replaces the areas and the vacant areas.
    // The two numbers are not used.
    void saveAreas(const std::string& path, float x, float y);
    // A vacant area picked at random and taken off the vacant list; once none is vacant the first
    // area is shared; nullptr when the map has no area at all.
    Area* getAreaInRandom();
    // Adds the fever line-up rows for the residents living on the planet in front of the rows of
    // earlier calls: points 90 units apart, rows going down from the top one, shorter rows
    // centred under the longer ones.
    void generateFeverPoints(const engine::Vec2& centre);
    // Sizes the star fountain ("//particle_star") of a planet view for the grade shown: it starts
    // at the model's particle radius and ends 280 units further out. Nothing without a fountain.
    static void fitStarFountain(engine::Node* view);

private:
    Planet() = default;

    engine::RefPtr<engine::Node> view_;
    engine::RefPtr<engine::Node> feverView_;
    engine::RefPtr<engine::ActionTimeline> tapTimeline_;
    engine::RefPtr<engine::ActionTimeline> feverTapTimeline_;
    AreaList areas_;
    FeverPoints feverPoints_;
    AreaList vacantAreas_;
    // The timeline the last show(1) started on the main view.
    engine::RefPtr<engine::ActionTimeline> viewTimeline_;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};
