#pragma once
// Bullet's discrete world with the engine's solver rule: each simulation island is solved
// with the largest solver iteration count of its bodies, so a 100-iteration rope does not
// make every pile in the scene pay for it. Islands of equal counts share a solver batch.

#include <btBulletDynamicsCommon.h>

#include <cstdint>

namespace engine::bullet {

class IslandSolverWorld final : public btDiscreteDynamicsWorld {
public:
    /// The iteration count of a Bullet body: its user index slot holds the kind, so the world asks.
    using IterationsOf = int32_t (*)(const btCollisionObject& object);
    /// Told of every solved body with the count it was solved with.
    using SolvedBody = void (*)(btCollisionObject& object, int32_t iterations);

    IslandSolverWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                      btCollisionConfiguration* configuration, IterationsOf iterationsOf, SolvedBody solved);
    ~IslandSolverWorld() override;
    IslandSolverWorld(const IslandSolverWorld&) = delete;
    IslandSolverWorld& operator=(const IslandSolverWorld&) = delete;

    /// The fewest iterations any island is solved with (the engine's default count).
    void SetMinimumIterations(int32_t value) { minimumIterations_ = value; }

    void solveConstraints(btContactSolverInfo& solverInfo) override;

private:
    class Islands;

    Islands* islands_;
    int32_t minimumIterations_ = 1;
};

} // namespace engine::bullet
