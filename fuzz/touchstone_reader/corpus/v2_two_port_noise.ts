[Version] 2.0
# GHz S MA R 50
[Number of Ports] 2
[Two-Port Data Order] 12_21
[Number of Frequencies] 2
[Number of Noise Frequencies] 2
[Reference] 25 75
[Network Data]
1 0.5 10 0.9 -20 0.8 -20 0.4 30
2 0.5 12 0.9 -25 0.8 -25 0.4 35 ! c
[Noise Data]
1 0.8 0.3 45 20
2 1.0 0.35 50 22
[End]
