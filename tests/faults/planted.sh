#!/usr/bin/env bash
# Every fault planted so far, one at a time, with the tests that should
# catch it. Each line prints "caught: ... -> tests" or "SURVIVED: ...".
# Run from the source folder after a build: bash tests/faults/planted.sh
set -u
P=tests/faults/plant.sh
N=creature/NomClass.cpp
CR='^(ScriptedMutation|GenomeCopies|Creature|NetworkStep|CreaNuovo|CreaClone|Mutation|Pictures|Random)\.'
CT="creature_test mutation_test"
I=plugins/laws/Talbrino_Incrocio/Incrocio.cpp
D=plugins/laws/common/Darwin.cpp
M=plugins/laws/Talbrino_Migliori/Migliori.cpp
LR='^(CrossingLaw|BestSelectionLaw|IncrocioExt|MiglioriExt)\.'
LT="laws_test"
L=app/core/SimulationLoop.cpp
KR='^(LoopTest|LoopDriven|RunControlTest|SimulationState|PopulationTest|ArenaSurface|Startup)\.'

# Mutation and growth.
$P $N 's/if (v <= 8) {/if (v <= 7) {/' "$CR" $CT
$P $N 's/if (v <= 8) {/if (v <= 9) {/' "$CR" $CT
$P $N 's/v >= 9 \&\& v <= 14/v >= 9 \&\& v <= 13/' "$CR" $CT
$P $N 's/v >= 9 \&\& v <= 14/v >= 10 \&\& v <= 14/' "$CR" $CT
$P $N 's/draw() \* 5.0) < 3/draw() * 5.0) < 2/' "$CR" $CT
$P $N 's/draw() \* 5.0) < 3/draw() * 5.0) <= 3/' "$CR" $CT
$P $N '/count <= rounds/,/switch (v)/s/kcon_ = static_cast/const int16_t kconDrawn = static_cast/' "$CR" $CT
$P $N 's/draw() \* 30.0) == 5/draw() * 30.0) == 4/' "$CR" $CT
$P $N 's/draw() \* 30.0) == 5/draw() * 29.0) == 5/' "$CR" $CT
$P $N 's/return v > ncelle_ ?/return v >= ncelle_ ?/' "$CR" $CT
$P $N '/void NomClass::CreaClone/,/dirty_ = true;/{/stato_\[static_cast<size_t>(c + 1)\] = 0;/d}' "$CR" $CT
$P $N '/dst\[8\] = stato_/s/stato_\[static_cast<size_t>(c + 1)\]/src.Stato/' "$CR" $CT
$P $N 's/intFloor(draw() \* ncelle_));/intFloor(draw() * (ncelle_ + 1)));/' "$CR" $CT
$P $N 's/count <= rounds/count < rounds/' "$CR" $CT
$P $N 's/draw() \* 14.0) < mutaValue_/draw() * 14.0) <= mutaValue_/' "$CR" $CT
$P $N 's/if (10 - j < m)/if (10 - j <= m)/' "$CR" $CT
$P $N 's/draw() \* count + 0.999/draw() * count + 1.0/' "$CR" $CT
$P $N 's/drawPlace(c, ncelle_, n)/drawPlace(c, ncelle_ - 1, n)/' "$CR" $CT
$P $N 's/buildCell(ncelle_, sensi, ncelle_ - 1)/buildCell(ncelle_, sensi, ncelle_ - 2)/' "$CR" $CT
$P $N 's/ncelle_ = static_cast<int16_t>(ncelle_ + 1);/ncelle_ = static_cast<int16_t>(ncelle_ + 1); kcon_ = 1;/' "$CR" $CT
$P $N 's/if (intFloor(draw() \* 5.0) < 3) c.Switch = drawWord();/if (intFloor(draw() * 5.0) < 3) c.Ingresso1 = drawWord();/' "$CR" $CT
$P $N '/void NomClass::CreaNuovo/,/buildCell/s/intFloor(draw() \* 1.99) + 1)/intFloor(draw() * 1.99) + 2)/' "$CR" $CT
$P $N 's/intFloor(arenaX_ \/ 2.0) + draw() \* 40.0 - 20.0/intFloor(arenaX_ \/ 2.0) + draw() * 40.0 - 19.0/' "$CR" $CT

# Laws.
$P $I "s|    // The second contest goes on from the first parent's score.|    best = kStartingBest;|" "$LR" $LT
$P $D 's/if (score > best) {/if (score >= best) {/' "$LR" $LT
$P $D 's/sum = zo::toInt32(sum + d->Energia() \* zo::draw());/sum = static_cast<int32_t>(sum + d->Energia() * zo::draw());/' "$LR" $LT
$P $I 's/if (zo::draw() > kMutationChance) {/if (zo::draw() >= kMutationChance) {/' "$LR" $LT
$P $M 's/if (zo::draw() > kMutationChance) {/if (zo::draw() >= kMutationChance) {/' "$LR" $LT
$P $I 's/for (int m = 0; m <= std::min(p, kLastCell); ++m)/for (int m = 0; m < std::min(p, kLastCell); ++m)/' "$LR" $LT
$P $M 's/std::floor(zo::draw() \* 20) - 10)); });/std::floor(zo::draw() * 20) - 9)); });/' "$LR" $LT
$P $D 's/const int rounds = overange;/const int rounds = overange + 1;/' "$LR" $LT
$P $I 's/if (c->Energia() < mean) replace/if (c->Energia() <= mean) replace/' "$LR" $LT
$P $I 's/chosen->TakeDna(second_);/chosen->TakeDna(first_);/' "$LR" $LT
$P $D 's/std::floor(zo::draw() \* (rM - rm + kWidening))/std::floor(zo::draw() * (rM - rm + 1.0))/' "$LR" $LT

# The loop, the run control, the state.
$P $L '/void SimulationLoop::enter/,/reschedule/{/yieldCounter_ = 0;/d}' "$KR" core_test
$P $L '/bool SimulationLoop::yieldDue/,/^}/{/yieldCounter_ = 0;/d}' "$KR" core_test
$P $L 's/if (yieldCounter_ != 5) return false;/if (yieldCounter_ != 6) return false;/' "$KR" core_test
$P $L 's/object.MouseX() - 8, object.MouseY() - 8/object.MouseX() - 7, object.MouseY() - 8/' "$KR" core_test
$P $L 's/object.MouseX() - 8, object.MouseY() - 8/object.MouseX() - 8, object.MouseY() - 9/' "$KR" core_test
$P $L 's/arena.drawPicture(c.Xpos() - 4, c.Ypos() - 4/arena.drawPicture(c.Xpos() - 3, c.Ypos() - 4/' "$KR" core_test
$P $L 's/arena.drawPicture(c.Xpos() - 4, c.Ypos() - 4/arena.drawPicture(c.Xpos() - 4, c.Ypos() - 5/' "$KR" core_test
$P $L 's/if (busy_ || isLoopHeld()) {/if (busy_) {/' "$KR" core_test
$P app/core/RunControl.cpp '/void RunControl::emptySimulation/,/^}/s/s_.arena.clear();/s_.arena.clear(); s_.PauseTag = QStringLiteral("1");/' "$KR" core_test
$P app/core/RunControl.cpp '/void RunControl::emptySimulation/,/^}/s/s_.arena.clear();/s_.arena.clear(); s_.PauseTag.clear();/' "$KR" core_test
$P app/core/SimulationState.cpp '/l->setArenaExtX(w);/d' "$KR" core_test
$P app/core/ArenaSurface.cpp 's/std::max(y1, y2)));/std::max(y1, y2) - 1));/' "$KR" core_test
$P $N '/void NomClass::CreaNuovo/,/buildCell/s/stockPicture(drawPictureNumber())/stockPicture(0)/' "$KR" core_test

# The population's one owner, and a read that keeps only whole creatures.
$P app/core/Creatures.cpp 's/return i == 0 ? nullptr : items_.Item(i);/return i == 0 ? nullptr : items_.Item(1);/' '^Creatures\.' core_test
$P app/persistence/WorldFile.cpp 's/while (s_.creatures.count() > whole) s_.creatures.remove(s_.creatures.count());//' '^WorldFile\.' worldfile_test
$P app/persistence/WorldFile.cpp 's/announced_ = field16(count);/(void)field16(count);/' '^WorldFile\.' worldfile_test

# One constant of one plug-in against the pinned hashes.
$P plugins/senses/Talbrino_Ritmo/Ritmo.h 's/static constexpr int kPeriod = 255;/static constexpr int kPeriod = 254;/' '^Determinism\.' determinism_test
$P plugins/objects/common/Serving.cpp 's/constexpr int kReach = 10;/constexpr int kReach = 11;/' '^Determinism\.' determinism_test

# Each edit of the world run without being recorded.
U='[](auto\&\&, auto\&\& f, auto\&\&...) { return f(); }('
ER='^(Kinds/EveryEdit|Edits)\.'
W=app/workbench/MainWindow.cpp
H=app/workbench/HostWindows.cpp
for k in kInsertCreatures kShuffle kBackground; do
  $P $W "s/document_.edits().apply(WorldEdits::name(WorldEdits::Names::$k),/$U/" "$ER" edits_test
done
$P $W "s/document_.edits().apply(WorldEdits::name(WorldEdits::Names::kRemove), parts,/$U""parts,/" "$ER" edits_test
$P $W '/openComments/,/showChild/{s/document_.edits().apply(/'"$U"'/;s/WorldEdits::name(WorldEdits::Names::kComment), //}' "$ER" edits_test
$P $W 's/document_.edits().record(WorldEdits::name(WorldEdits::Names::kMoveObject),/[](auto\&\&...) {}(/' "$ER" edits_test
$P $H "s/return edits_->apply(WorldEdits::name(name),/return $U/" "$ER" edits_test
$P $H "s/edits.apply(WorldEdits::name(WorldEdits::Names::kInsertLaw), kInsertion,/$U""kInsertion,/" "$ER" edits_test
$P $H "s/if (edits.apply(WorldEdits::name(WorldEdits::Names::kInsertSense),/if ($U/" "$ER" edits_test
$P $H "s/window.document().edits().apply(WorldEdits::name(WorldEdits::Names::kInsertObject),/$U/" "$ER" edits_test
$P app/persistence/FileCommands.cpp 's/edits_ ? edits_->apply(/false ? edits_->apply(/' "$ER" edits_test
$P app/creatureviews/windows/PropertiesWindow.cpp "s/edits_->apply(WorldEdits::name(name, c->name()),/$U/" "$ER" edits_test
$P app/creatureviews/BrainControl.cpp "s/edits_->apply(WorldEdits::name(WorldEdits::Names::kMutate, c->name()),/$U/" "$ER" edits_test
$P app/core/WorldEdits.cpp 's/if (!seen || !seen->whole || !p.whole/if (true || !seen->whole || !p.whole/' "$ER" edits_test
