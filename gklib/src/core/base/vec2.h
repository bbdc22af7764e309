#ifndef GK_CORE_BASE_VEC2_H
#define GK_CORE_BASE_VEC2_H

struct TVec3;

// A 2-D float vector or point: plain value, public fields.
struct TVec2 {
    float x, y;

    TVec2() : x(0), y(0) {}
    TVec2(float x_, float y_) : x(x_), y(y_) {}
    // The x and y of a 3-D vector. Explicit, so that a TVec3 never drops its
    // z silently in TVec2 arithmetic.
    explicit TVec2(const TVec3& v);

    TVec2& operator+=(const TVec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    TVec2 operator-() const { return TVec2(-x, -y); }

    // sqrt(x*x + y*y) in single precision.
    float Length() const;
    // Divides both components by the length; a zero vector stays as it is.
    TVec2& Normalize();
};

inline TVec2 operator+(const TVec2& a, const TVec2& b) { return TVec2(a.x + b.x, a.y + b.y); }
inline TVec2 operator-(const TVec2& a, const TVec2& b) { return TVec2(a.x - b.x, a.y - b.y); }
inline TVec2 operator*(const TVec2& v, float f) { return TVec2(v.x * f, v.y * f); }
inline TVec2 operator*(float f, const TVec2& v) { return TVec2(v.x * f, v.y * f); }
// Exact comparison: a NaN component makes two vectors unequal.
inline bool operator==(const TVec2& a, const TVec2& b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(const TVec2& a, const TVec2& b) { return !(a == b); }

#endif  // GK_CORE_BASE_VEC2_H
