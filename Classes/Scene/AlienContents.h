// AlienContents: the information card of one resident, a thin wrapper around one instance of
// "csb/alien_contents.csb" that names the card's parts. The open face shows the resident, its
// name, level, stars, comment and sleep state; the closed face a silhouette and a hint. The owning
// resident fills and switches it.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class AlienContents : public engine::Ref {
public:
    static constexpr const char* kLayoutPath = "csb/alien_contents.csb";

    // nullptr, with a log line, when the card layout does not load.
    static AlienContents* create();
    ~AlienContents() override;

    // The card's root node.
    virtual engine::Node* getCsb() const;

    // Parts of the card; nullptr when the layout lacks one. Texts are Text or TextBMFont labels
    // and the silhouette an ImageView or Sprite, as the layout makes them.
    engine::Node* getCharaOpen() const;
    engine::Node* getCharaLock() const;
    engine::Node* getCharaMask() const;
    engine::Node* getAlienComment() const;
    engine::Node* getAlienCommentSleep() const;
    engine::Node* getAlienName() const;
    engine::Node* getAlienLv() const;
    engine::Node* getAlienContentsBg() const;
    engine::Node* getAlienGetStar() const;
    engine::Node* getIconGuest() const;
    engine::Node* getIconStar() const;
    engine::Node* getCharaNon() const;
    engine::Node* getHintText01() const;
    engine::Node* getHintText02() const;
    engine::Node* getHintTitle() const;
    engine::Node* getHintIcon() const;
    engine::Node* getCharaNonMask() const;
    engine::Node* getSilhouette() const;

    void setCharaLockVisible(bool visible);
    void setAlienContentsBgVisible(bool visible);
    void setAlienCommentSleepVisible(bool visible);
    // The comment balloon as a whole.
    void setCommentVisible(bool visible);

private:
    AlienContents() = default;
    bool init();
    // A path of direct children ("a/b/c") below the root.
    engine::Node* part(const char* path) const;

    engine::RefPtr<engine::Node> csb_;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};
