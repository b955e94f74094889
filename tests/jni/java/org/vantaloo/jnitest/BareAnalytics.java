package org.vantaloo.jnitest;

/** An analytics class of another version: its methods take other arguments. */
public final class BareAnalytics {
    private BareAnalytics() {}

    public static void sendScreen(int screen) {
        HostCallLog.record(BareAnalytics.class, "sendScreen", Integer.toString(screen));
    }

    public static void setTrackerWithTrackingId() {
        HostCallLog.record(BareAnalytics.class, "setTrackerWithTrackingId", null);
    }
}
