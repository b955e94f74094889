package org.vantaloo.jnitest;

import java.util.ArrayList;
import java.util.List;

/** Every static call the test's host classes receive, for the test to read back. */
public final class HostCallLog {
    private static final List<String> calls = new ArrayList<>();
    private static String failure;

    private HostCallLog() {}

    /**
     * Keeps one call: the class by its JNI name, the method, the argument (null when there is none)
     * and the name of the thread it came on. Throws when a failure was asked for.
     */
    public static synchronized void record(Class<?> cls, String method, String argument) {
        calls.add(cls.getName().replace('.', '/'));
        calls.add(method);
        calls.add(argument);
        calls.add(Thread.currentThread().getName());
        if (failure != null) {
            String message = failure;
            failure = null;
            throw new IllegalStateException(message);
        }
    }

    /** The calls kept so far, four strings each, and forgets them. */
    public static synchronized String[] take() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    /** Makes the next call throw, with this message. */
    public static synchronized void failNext(String message) {
        failure = message;
    }

    /** How many live threads have this name. */
    public static int liveThreadsNamed(String name) {
        int count = 0;
        for (Thread thread : Thread.getAllStackTraces().keySet()) {
            if (thread.getName().equals(name)) count++;
        }
        return count;
    }
}
