"""Least squares by the normal equations with Gaussian elimination (the problems here are small and
well conditioned: at most seven unknowns over hundreds of points)."""


def solve(a, b):
    """Solve a x = b for a square matrix a (lists), partial pivoting."""
    n = len(a)
    m = [list(map(float, row)) + [float(b[i])] for i, row in enumerate(a)]
    for col in range(n):
        pivot = max(range(col, n), key=lambda r: abs(m[r][col]))
        if abs(m[pivot][col]) < 1e-300:
            raise ValueError("singular system")
        m[col], m[pivot] = m[pivot], m[col]
        for r in range(col + 1, n):
            f = m[r][col] / m[col][col]
            if f:
                for c in range(col, n + 1):
                    m[r][c] -= f * m[col][c]
    x = [0.0] * n
    for r in range(n - 1, -1, -1):
        s = m[r][n] - sum(m[r][c] * x[c] for c in range(r + 1, n))
        x[r] = s / m[r][r]
    return x


def least_squares(rows, targets, weights=None, ridge=None):
    """Coefficients c minimising sum w_i (rows_i . c - t_i)^2 + sum ridge_j c_j^2."""
    n = len(rows[0])
    ata = [[0.0] * n for _ in range(n)]
    atb = [0.0] * n
    for i, (row, t) in enumerate(zip(rows, targets)):
        w = 1.0 if weights is None else weights[i]
        for p in range(n):
            wp = w * row[p]
            atb[p] += wp * t
            for q in range(n):
                ata[p][q] += wp * row[q]
    if ridge is not None:
        for j in range(n):
            ata[j][j] += ridge[j]
    return solve(ata, atb)
