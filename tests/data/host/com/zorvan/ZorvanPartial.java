// Test stand-in for an older host class: only the exit call, and c2d_canShowMoreGame with a
// signature the bridge does not ask for, so every other bridge lookup misses.
package com.zorvan;

public final class ZorvanPartial {
    private static final StringBuilder calls = new StringBuilder();

    public static synchronized String takeCalls() {
        String taken = calls.toString();
        calls.setLength(0);
        return taken;
    }

    public static synchronized void c2d_exit() {
        calls.append("c2d_exit;");
    }

    public static synchronized int c2d_canShowMoreGame() {
        calls.append("c2d_canShowMoreGame;");
        return 1;
    }
}
