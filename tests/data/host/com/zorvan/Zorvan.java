// Test stand-in for the app's host class: every bridge method, recording each call so that a
// test can read them back, plus a few methods that exercise the argument and result types.
package com.zorvan;

public final class Zorvan {
    private static final StringBuilder calls = new StringBuilder();
    private static boolean tvAdReady = true;
    private static boolean moreGamesReady = true;

    // Bound by the engine: posts a notification on its main thread.
    static native void postNotification(String name);

    private static synchronized void record(String call) {
        calls.append(call).append(';');
    }

    // The calls since the last take, each followed by ';'.
    public static synchronized String takeCalls() {
        String taken = calls.toString();
        calls.setLength(0);
        return taken;
    }

    public static void setAnswers(boolean tvAd, boolean moreGames) {
        tvAdReady = tvAd;
        moreGamesReady = moreGames;
    }

    public static boolean c2d_canShowTVAd() {
        record("c2d_canShowTVAd");
        return tvAdReady;
    }

    // The video "ends" on a thread of its own, as a real player's callback would.
    public static void c2d_showTVAd() throws InterruptedException {
        record("c2d_showTVAd");
        Thread player = new Thread(() -> postNotification("showTVAdsEnd"));
        player.start();
        player.join();
    }

    public static void c2d_exit() {
        record("c2d_exit");
    }

    public static void c2d_shareLink() {
        record("c2d_shareLink");
    }

    public static void c2d_showMoreGames() {
        record("c2d_showMoreGames");
    }

    public static boolean c2d_canShowMoreGame() {
        record("c2d_canShowMoreGame");
        return moreGamesReady;
    }

    public static void c2d_sharepic(int picture) {
        record("c2d_sharepic " + picture);
    }

    public static void c2d_savePhotoablum(int picture) {
        record("c2d_savePhotoablum " + picture);
    }

    public static String describe(String text, int number, long big, boolean flag) {
        return text + "|" + number + "|" + big + "|" + flag;
    }

    public static int twice(int number) {
        return number * 2;
    }

    public static long negate(long number) {
        return -number;
    }

    public static int fail() {
        throw new IllegalStateException("host refused");
    }
}
