import matplotlib
matplotlib.use("ps")
import matplotlib.pyplot as plt
fig, ax = plt.subplots(figsize=(2, 1.5))
ax.plot([0, 1, 2, 3], [0, 1, 0, 2])
fig.savefig("matplotlib_plot.eps", format="eps")
