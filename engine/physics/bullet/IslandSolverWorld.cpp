/*
 * Replaces Bullet's per-step constraint solve with one that picks an iteration count for each
 * island. The solve sorts the world's constraints by island, hands them to the island callback,
 * and lets Bullet's island manager feed that callback one island at a time. The callback gathers
 * bodies, manifolds and constraints into a batch and passes it to the solver when it must close. A
 * last flush after the walk sends whatever is still gathered, and each solved body is then
 * reported with its count.
 */
#include "engine/physics/bullet/IslandSolverWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>

namespace engine::bullet {

namespace {

// Bullet gives static and kinematic bodies a negative tag, so a constraint with such a body as A
// takes its island from B.
int IslandOf(const btTypedConstraint* constraint) {
    const int a = constraint->getRigidBodyA().getIslandTag();
    return a >= 0 ? a : constraint->getRigidBodyB().getIslandTag();
}

// Sorting with this puts the constraints of one island next to each other, which processIsland
// needs to take them as a single run.
struct ByIsland {
    bool operator()(const btTypedConstraint* a, const btTypedConstraint* b) const { return IslandOf(a) < IslandOf(b); }
};

} // namespace

// Collects islands into batches of one iteration count and solves a batch when the count
// changes or it grows past the solver's batch size. The arrays keep their capacity, so a
// warm step allocates nothing.
class IslandSolverWorld::Islands final : public btSimulationIslandManager::IslandCallback {
public:
    Islands(btConstraintSolver* solver, btDispatcher* dispatcher, IterationsOf iterationsOf, SolvedBody solved)
        : solver_(solver), dispatcher_(dispatcher), iterationsOf_(iterationsOf), solved_(solved) {}

    // Starts a step. The constraint array is borrowed, not copied, so it must stay unchanged until
    // the last Flush; the solver info is copied, so the caller's iteration count is left alone.
    void Setup(const btContactSolverInfo& info, btTypedConstraint** constraints, int count, btIDebugDraw* draw,
               int32_t minimum) {
        info_ = info;
        constraints_ = constraints;
        constraintCount_ = count;
        draw_ = draw;
        minimum_ = minimum;
        batchIterations_ = 0;
        bodies_.resize(0);
        manifolds_.resize(0);
        batchConstraints_.resize(0);
    }

    // Takes the largest count among the island's bodies, never below the minimum: with a minimum
    // of 6 and bodies asking for 4 and 100, the island gets 100.
    void processIsland(btCollisionObject** bodies, int bodyCount, btPersistentManifold** manifolds, int manifoldCount,
                       int island) override {
        int32_t iterations = minimum_;
        for (int i = 0; i < bodyCount; ++i) iterations = std::max(iterations, iterationsOf_(*bodies[i]));
        btTypedConstraint** first = nullptr;
        int count = 0;
        if (island < 0) {
            // Islands not split: everything comes at once.
            first = constraintCount_ ? constraints_ : nullptr;
            count = constraintCount_;
        } else {
            // Finds the island's run in the sorted constraints: skips to the first match, then
            // counts until the tag changes. An island without constraints leaves first null and
            // count 0.
            int i = 0;
            while (i < constraintCount_ && IslandOf(constraints_[i]) != island) ++i;
            if (i < constraintCount_) first = &constraints_[i];
            while (i < constraintCount_ && IslandOf(constraints_[i]) == island) ++i, ++count;
        }
        // The old batch must go out before anything of this island is added, since a batch has a
        // single count. Islands of 6, 6 and 100 give one batch of the first two, then another for
        // the third.
        if (iterations != batchIterations_) Flush();
        batchIterations_ = iterations;
        for (int i = 0; i < bodyCount; ++i) bodies_.push_back(bodies[i]);
        for (int i = 0; i < manifoldCount; ++i) manifolds_.push_back(manifolds[i]);
        for (int i = 0; i < count; ++i) batchConstraints_.push_back(first[i]);
        // The size test counts constraints and manifolds but not bodies, and runs after the whole
        // island is added, so an island is never split between batches.
        if (batchConstraints_.size() + manifolds_.size() > info_.m_minimumSolverBatchSize) Flush();
    }

    // An empty batch returns early, which covers the first island of a step, where the count
    // differs from the initial 0 but nothing is gathered yet.
    void Flush() {
        if (bodies_.size() == 0 && manifolds_.size() == 0 && batchConstraints_.size() == 0) return;
        info_.m_numIterations = batchIterations_;
        solver_->solveGroup(bodies_.size() ? &bodies_[0] : nullptr, bodies_.size(),
                            manifolds_.size() ? &manifolds_[0] : nullptr, manifolds_.size(),
                            batchConstraints_.size() ? &batchConstraints_[0] : nullptr, batchConstraints_.size(), info_,
                            draw_, dispatcher_);
        // Bodies are reported before the lists are emptied, while the batch's count still applies
        // to them.
        for (int i = 0; i < bodies_.size(); ++i) solved_(*bodies_[i], batchIterations_);
        bodies_.resize(0);
        manifolds_.resize(0);
        batchConstraints_.resize(0);
    }

private:
    btConstraintSolver* solver_;
    btDispatcher* dispatcher_;
    IterationsOf iterationsOf_;
    SolvedBody solved_;
    btContactSolverInfo info_;
    btTypedConstraint** constraints_ = nullptr;
    int constraintCount_ = 0;
    btIDebugDraw* draw_ = nullptr;
    int32_t minimum_ = 1;
    int32_t batchIterations_ = 0;
    btAlignedObjectArray<btCollisionObject*> bodies_;
    btAlignedObjectArray<btPersistentManifold*> manifolds_;
    btAlignedObjectArray<btTypedConstraint*> batchConstraints_;
};

IslandSolverWorld::IslandSolverWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                     btConstraintSolver* solver, btCollisionConfiguration* configuration,
                                     IterationsOf iterationsOf, SolvedBody solved)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration),
      islands_(new Islands(solver, dispatcher, iterationsOf, solved)) {}

IslandSolverWorld::~IslandSolverWorld() { delete islands_; }

// The order matters: sort, set up, prepare the solver, process the islands, flush, then finish the
// solver. Without the flush the last batch would stay unsolved.
void IslandSolverWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    m_sortedConstraints.resize(m_constraints.size());
    for (int i = 0; i < m_constraints.size(); ++i) m_sortedConstraints[i] = m_constraints[i];
    m_sortedConstraints.quickSort(ByIsland());
    btTypedConstraint** constraints = m_sortedConstraints.size() ? &m_sortedConstraints[0] : nullptr;
    islands_->Setup(solverInfo, constraints, m_sortedConstraints.size(), getDebugDrawer(), minimumIterations_);
    m_constraintSolver->prepareSolve(getCollisionWorld()->getNumCollisionObjects(),
                                     getCollisionWorld()->getDispatcher()->getNumManifolds());
    m_islandManager->buildAndProcessIslands(getCollisionWorld()->getDispatcher(), getCollisionWorld(), islands_);
    islands_->Flush();
    m_constraintSolver->allSolved(solverInfo, m_debugDrawer);
}

} // namespace engine::bullet
