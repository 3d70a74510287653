#pragma once
#include <memory>

#include "platform/Node.h"
#include "platform/Tween.h"
#include "rules/Monsters.h"
#include "ui/Roles.h"

namespace sc {

class Picture;
class Random;

// One monster as the player sees it: its picture standing on a soft shadow, breathing while
// idle, lunging, flinching and dying on request. It carries the monster's record for the
// battle, which may change it.
class Monster : public Node {
 public:
  Monster(Pictures& pictures, Random& cosmetic, std::string nodeName = "monster");
  MonsterInfo param;

  // Loads the picture; `callback` once it stands in place. A picture that cannot be read is
  // replaced by a drawn silhouette, so callers never wait for ever.
  void init(const MonsterInfo& prm, Callback callback);
  void breeze();
  void attack();
  void damage();
  // The death: `callback` when the first phase of the burst has played, then a fade-out.
  void dead(Callback callback, int repeat = 1);
  bool loaded() const { return figure_ != nullptr; }
  // The figure holder (the picture) and the shadow, for effects placed on them.
  const NodePtr& holder() const { return holder_; }
  const std::shared_ptr<Picture>& figure() const { return figure_; }

 private:
  Pictures& pictures_;
  Random& cosmetic_;
  NodePtr holder_;
  std::shared_ptr<Picture> shadow_, figure_;
  Anim anim_;
  unsigned serial_ = 0;  // a newer init drops an older picture still loading
};

}  // namespace sc
