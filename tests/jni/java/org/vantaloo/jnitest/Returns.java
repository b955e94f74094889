package org.vantaloo.jnitest;

/** A host class whose methods return every kind of value a JNI signature can name. */
public final class Returns {
    private Returns() {}

    private static void called(String method) {
        HostCallLog.record(Returns.class, method, null);
    }

    public static void nothing() {
        called("nothing");
    }

    public static boolean aBoolean() {
        called("aBoolean");
        return true;
    }

    public static byte aByte() {
        called("aByte");
        return 1;
    }

    public static char aChar() {
        called("aChar");
        return 'c';
    }

    public static short aShort() {
        called("aShort");
        return 2;
    }

    public static int anInt() {
        called("anInt");
        return 3;
    }

    public static long aLong() {
        called("aLong");
        return 4L;
    }

    public static float aFloat() {
        called("aFloat");
        return 5.0f;
    }

    public static double aDouble() {
        called("aDouble");
        return 6.0;
    }

    public static String aString(String text) {
        called("aString");
        return text + "!";
    }

    public static int[] anArray() {
        called("anArray");
        return new int[] {7};
    }
}
