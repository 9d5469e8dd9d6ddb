X1.Z2.
X3.

Z4.