set terminal postscript eps size 1.5,1 font "Helvetica,10"
set output "gnuplot_sin.eps"
plot sin(x)
