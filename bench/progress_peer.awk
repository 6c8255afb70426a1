# The peer that bench/progress_throughput.sh times velkor-progress against: rounds and mean
# percent per learner of a records file, as a few lines of awk find them, trusting every line.
/^Test results for / { name = substr($0, 18); sub(/:\r?$/, "", name) }
/^Results: / { rounds[name]++; percent[name] += $8 }
END { for (name in rounds) printf "%6d  %5.1f  %s\n", rounds[name], percent[name] / rounds[name], name }
